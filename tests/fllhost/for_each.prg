* exit: 1
* FOR EACH name IN array ... ENDFOR (or NEXT): the variable takes each
* element's value, row after row; EXIT and LOOP as in FOR; the array is
* read as the loop goes. No such variable is error 12, one that is no
* array error 232.
DIMENSION laWords[3]
laWords[1] = "one"
laWords[2] = 2
laWords[3] = {^2026-12-25}
FOR EACH lxWord IN laWords
    ? VARTYPE(lxWord), lxWord
ENDFOR
? "after the loop the variable holds the last:", lxWord
DIMENSION laGrid[2, 2]
laGrid[1, 1] = "a"
laGrid[1, 2] = "b"
laGrid[2, 1] = "c"
laGrid[2, 2] = "d"
lcAll = ""
FOR EACH lcCell IN laGrid
    lcAll = lcAll + lcCell
NEXT
? "two dimensions, row after row:", lcAll
? "EXIT and LOOP:"
DIMENSION laNumbers[6]
FOR i = 1 TO 6
    laNumbers[i] = i
ENDFOR
FOR EACH lnNumber IN laNumbers
    IF lnNumber % 2 = 0
        LOOP
    ENDIF
    IF lnNumber > 4
        EXIT
    ENDIF
    ?? lnNumber
ENDFOR
? "the variable is a copy, the array grows as it runs:"
DIMENSION laGrow[2]
laGrow[1] = 1
laGrow[2] = 2
FOR EACH lnItem IN laGrow
    lnItem = lnItem * 10
    IF ALEN(laGrow) < 4
        DIMENSION laGrow[ALEN(laGrow) + 1]
        laGrow[ALEN(laGrow)] = ALEN(laGrow)
    ENDIF
    ?? lnItem
ENDFOR
? "  the array:", laGrow[1], laGrow[2], laGrow[3], laGrow[4]
? "nested, in a procedure with LOCAL names:"
DO Nested
lnScalar = 5
FOR EACH x IN lnScalar
    ? "not printed"
ENDFOR
FOR EACH x IN laNowhere
    ? "not printed"
ENDFOR
? "the end"

PROCEDURE Nested
    LOCAL laOuter[2], laInner[2], lcOuter, lcInner
    laOuter[1] = "x"
    laOuter[2] = "y"
    laInner[1] = 1
    laInner[2] = 2
    FOR EACH lcOuter IN laOuter
        FOR EACH lcInner IN laInner
            ?? " " + lcOuter + TRANSFORM(lcInner)
        ENDFOR
    ENDFOR
ENDPROC
