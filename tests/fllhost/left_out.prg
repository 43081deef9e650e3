* exit: 2
* What the language subset leaves out is named as such, not taken for an
* unknown procedure; the structure statements are checked where they stand.
SCAN
TRY
ON ERROR DO handler
DIMENSION aList(3)
WAIT WINDOW "x"
DO FORM menu
SET FILTER TO x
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
