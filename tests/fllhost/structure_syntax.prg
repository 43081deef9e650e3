* exit: 2
* The statements of the program's structure checked where they stand: each
* word out of its place a syntax error with the host's number, found when
* the file is read, before anything runs. A class definition's words too:
* it is read as the host compiles it, its ENDDEFINE must close it, and it
* stands outside every block.
ENDDEFINE
CASE .T.
OTHERWISE
ENDCASE
LOOP
EXIT
DO CASE
    ? "before the first CASE"
CASE .T.
OTHERWISE
CASE .F.
ENDCASE
FOR i = 1 TO 2
    DO CASE
    CASE i = 1
        LOOP
    ENDCASE
ENDFOR
DO CASE
CASE 1 +
ENDCASE
#IF
#ENDIF
#PRAGMA x
#ELSE
DO CASE
DEFINE CLASS NotClosed AS Custom
    PROCEDURE Init
    ENDPROC
