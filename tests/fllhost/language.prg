* The subset of the host language: names in any case, comments, line
* continuation, the three string delimiters, IF, FOR, DO WHILE, procedures
* with parameters and RETURN, and a few built-in functions.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
nCount = 2        && a comment after a statement
? NCOUNT, m.nCount, ncount + ;
    10
NOTE a NOTE line is a comment too
* a comment line that ends in a semicolon goes on ;
  on the next line
cText = "double" + 'single' + [brackets]
? cText, LEN(cText), UPPER("abc"), LOWER("ABC")
? PADR("left", 8) + "|", PADL("right", 8) + "|", ALLTRIM("  both  ") + "|"
? TRANSFORM(_PROBE_INT(11834442, 10), "@0"), TRANSFORM(2.50), STR(3.14159, 8, 3)
? BITAND(255, 15), BITRSHIFT(256, 4)
IF nCount > 1 AND .NOT. .F.
    ? "IF takes the first branch"
ELSE
    ? "not printed"
ENDIF
IF "abc" = "ab" AND NOT ("abc" == "ab")
    ? "= compares the beginning, == the whole"
ENDIF
? "FOR counts:"
FOR i = 1 TO 3
    ?? i
ENDFOR
FOR f = 0 TO 1 STEP 0.5
    ? f, IIF(f < 1, "below one", "one")
NEXT
n = 3
? "DO WHILE counts down:"
DO WHILE n > 0
    ?? n
    n = n - 1
    IF n = 1
        EXIT
    ENDIF
ENDDO
? Twice(21), Twice(_PROBE_INT(4, 10))
DO Greet WITH "procedure"
STORE 7 TO a, b
? a + b, VARTYPE(Scoped())

PROCEDURE Twice(n)
    RETURN n * 2
ENDPROC

PROCEDURE Greet
PARAMETERS cWho
    ? "hello from the", cWho
ENDPROC

FUNCTION Scoped
    LOCAL cLocal
    cLocal = "inner"
    RETURN cLocal
ENDFUNC

* Run by the unload row when the library is released.
PROCEDURE Probe_Unloaded
ENDPROC
