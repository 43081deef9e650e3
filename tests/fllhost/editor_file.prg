* A script as the host's editor saves it: a UTF-8 byte-order mark first,
* lines ending in CR LF, and a Ctrl-Z (0x1A) that ends the file.
? "the first line runs"
x = 0x10
? "and the last", x
 this is no code ( after the end of the file
