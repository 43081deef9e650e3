* exit: 2
* A sample of the host's commands that fllhost leaves out, each named as
* left out (cut to four letters too), not taken for an unknown command;
* and the structure statements, checked where they stand.
SCAN
SEEK 1
BROWSE
DO FORM menu
SET FILTER TO x
CLEAR CLASS Foo
WITH loForm
USE customers
SELECT 0
DISPLAY MEMORY
LIST MEMORY
SCATTER MEMVAR
DEBUGOUT "x"
RELEASE ALL
ON KEY LABEL F2 DO x
@ 1, 1 SAY "x"
RENAME a.txt TO b.txt
MODI COMM x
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
