* exit: 2
* The statements of CLEAR, RELEASE, EXTERNAL, SET DEFAULT, ASSERT,
* DEBUGOUT, FOR EACH and WITH written wrong: each a syntax error with the
* host's number, found before anything runs.
? "not printed"
CLEAR NOTHING
RELEASE ALL BUT x
RELEASE ALL LIKE
RELEASE 5
EXTERNAL
EXTERNAL NOTHING x
EXTERNAL PROCEDURE
SET DEFAULT x
ASSERT
ASSERT .T. MESSAGE
DEBUGOUT
DEBUGOUT 1, 2
FOR EACH x laList
FOR EACH x IN
.Caption = "outside WITH"
? .Caption
ENDWITH
WITH
WITH _SCREEN
    IF .T.
ENDWITH
