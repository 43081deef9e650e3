* exit: 2
* The forms of TEXT and of macros that fllhost refuses, each named.
ENDTEXT
FOR i = &cFrom TO 2
ENDFOR
? 1 & 2
TEXT TO cText
never closed
