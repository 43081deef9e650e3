* exit: 2
* Blocks left open are each told, the outer ones too, innermost first. A
* procedure's ENDPROC, or the next PROCEDURE, ends the blocks left open in
* the procedure, so that the procedures after it are read as they stand.
PROCEDURE Forgets
    IF .T.
        ? "no ENDIF"
ENDPROC

PROCEDURE FineAfterwards
    IF .T.
        ? "closed"
    ENDIF
ENDPROC

PROCEDURE LeavesTwoOpen
    IF .T.
        DO WHILE .T.
PROCEDURE AlsoFine
    ? 1
ENDPROC

PROCEDURE LastOne
    IF .T.
        FOR i = 1 TO 2
            DO CASE
