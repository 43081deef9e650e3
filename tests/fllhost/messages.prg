* exit: 1
* Messages to the user print on standard output: WAIT, WAIT WINDOW and
* MESSAGEBOX(), which answers as if its first button were chosen. And the
* host's identity: VERSION(), VERSION(1) (with fllhost's own name where the
* host names its build), OS() and INKEY() (0: no key is waiting).
WAIT WINDOW "Saving the settings" NOWAIT
WAIT "Press a key" TO cKey TIMEOUT 2
? "[" + cKey + "]"
WAIT WINDOW
WAIT WINDOW AT 10, 20 "at a place" TIMEOUT 1.5
WAIT CLEAR
? MESSAGEBOX("Done")
? MESSAGEBOX("Delete the file?", 4 + 32 + 256, "Confirm")
? MESSAGEBOX("Try again?", 5, "Disk"), MESSAGEBOX("Stop?", 2), MESSAGEBOX("Save?", 3), MESSAGEBOX(42, 1)
? VERSION(), VERSION(4), VERSION(5), VERSION(2)
? LEFT(VERSION(1), LEN(VERSION())) == VERSION(), "[fllhost " $ VERSION(1), RIGHT(VERSION(1), 1) == "]"
? LEFT(OS(), 8), OS(1) == OS(), INKEY(), INKEY(0.1, "H")
* the host's errors
? MESSAGEBOX("x", 7)
? MESSAGEBOX()
WAIT WINDOW "x" TIMEOUT "soon"
? VERSION(9)
