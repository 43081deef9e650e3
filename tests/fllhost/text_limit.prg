* exit: 1
* Texts may grow to the host's longest, 16,777,184 characters; a result
* beyond it is refused with error 1903, never cut short.
? LEN(REPLICATE("AB", 100000)), LEN(REPLICATE("x", 16777184)), LEN(REPLICATE("AB", 0)), LEN(REPLICATE("AB", -1))
c = REPLICATE("x", 16777183)
c = c + "y"
? LEN(c), RIGHT(c, 2)
? LEN(SPACE(16777184)), LEN(PADL("a", 16777184)), LEN(STUFF("ab", 2, 0, "c"))
? REPLICATE("AB", 8388593)
? LEN(c + "z")
? LEN(c - "z")
? LEN(SPACE(16777185))
? LEN(PADR("a", 20000000))
? LEN(STRTRAN(c, "x", "xx"))
? LEN(STUFF(c, 1, 0, "z"))
? "the script goes on", LEN(c)
