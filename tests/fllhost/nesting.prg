* serial
* exit: 1
* Nesting runs out with error 1490, never silently: procedures may nest 128
* deep, commands that the library sends while an earlier one runs 16 deep.
* The statement of the main program that began it is abandoned as a whole:
* no caller goes on as if the nested call had answered.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Trovane
SET LIBRARY TO Probe ADDITIVE
nDeepest = 0
? "128 levels:", Deep(1, 128)
? "129 levels:", Deep(1, 129)
? "the script goes on; the deepest level was", nDeepest
DO Outer
? "commands:", _PROBE_COMMAND("Again(1)")
? "the deepest command was", nDeepest
* A runaway through Windows: the main window moved again from
* _Trovane_MoveScreen. It leans on Windows delivering window messages
* nested at least 16 such commands deep: Wine 8 calls up to 64 window
* procedures inside one another, about 32 such commands; a Wine that nests
* less would end the runaway silently before fllhost's limit.
_TROVANE_ACTIVATEHOOK()
nDeepest = 0
MOVE MAIN TO 130, 90
? "the runaway ended at", nDeepest
_TROVANE_DEACTIVATEHOOK()
MOVE MAIN TO 120, 80

PROCEDURE Deep(nLevel, nLast)
    nDeepest = nLevel
    IF nLevel < nLast
        RETURN Deep(nLevel + 1, nLast)
    ENDIF
    RETURN nLevel
ENDPROC

PROCEDURE Outer
    ? "Outer calls", Deep(1, 200)
    ? "not printed: Outer is abandoned too"
ENDPROC

PROCEDURE Again(nLevel)
    nDeepest = nLevel
    ? "level", nLevel, _PROBE_COMMAND("Again(" + TRANSFORM(nLevel + 1) + ")")
ENDPROC

PROCEDURE _Trovane_HideAllBands
ENDPROC

PROCEDURE _Trovane_MoveScreen
    nDeepest = nDeepest + 1
    MOVE MAIN TO 130 + nDeepest, 90
ENDPROC

PROCEDURE Probe_Unloaded
ENDPROC
