* exit: 1
* The host's commands that fllhost leaves out (cut to four letters too) are
* no fault of the file they are in: each fails with error 1001 where it
* runs, named as left out, and the statements around it run. A procedure
* file with such lines, and with a class (set aside, as nothing runs a class
* definition), keeps every procedure reachable.
? "the script runs"
SCAN
SEEK 1
BROWSE
DO FORM menu
SET FILTER TO x
USE customers
SELECT 0
DISPLAY MEMORY
LIST MEMORY
SCATTER MEMVAR
ON KEY LABEL F2 DO x
@ 1, 1 SAY "x"
RENAME a.txt TO b.txt
MODI COMM x
CLEAR EVENTS
RELEASE WINDOWS
DEFINE POPUP pop
DECLARE INTEGER GetParent IN user32 OBJECT oWindow
ERROR "raised by the script"
? "after the left-out lines"
* Caught as any other error of the run time, with the host's text.
TRY
    ENDSCAN
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message, ERROR()
ENDTRY
* Put together by a macro: the same.
cCommand = "ON KEY LABEL F3 DO x"
TRY
    &cCommand
CATCH TO oEx
    ? "macro:", oEx.ErrorNo
ENDTRY
* A left-out form of TEXT is one statement with its lines.
TEXT TO cText PRETEXT 1
    these lines belong to the TEXT
ENDTEXT
? "after the TEXT"
* A left-out form of FOR EACH keeps its block: its ENDFOR closes it, and
* nothing inside runs.
DIMENSION laList[2]
FOR EACH x IN laList FOXOBJECT
    ? "never runs"
ENDFOR
? "after the FOR EACH"
* The procedures of a file with left-out lines in it.
SET PROCEDURE TO fixtures\component_procedures
DO Greet WITH "the script"
DO OfferKeys
? NextPad(3, 3)
DO EachObject WITH 1
* The file's class is reachable as its procedures are.
oState = CREATEOBJECT("MenuState", 2)
? "MenuState:", oState.Pad()
? "the script ends"
