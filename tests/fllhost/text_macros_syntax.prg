* exit: 2
* The forms of TEXT and of macros that fllhost refuses, each named.
ENDTEXT
IF &cCondition
ENDIF
? 1 & 2
TEXT TO cText
never closed
