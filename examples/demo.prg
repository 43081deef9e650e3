* Trovane.fll in the host stand-in: the library loaded, every utility
* function's answer, then the events that the library turns into calls of
* the menu component's procedures, and the release of the library.
*
*   fllhost.exe examples\demo.prg       (from the package folder, on Windows)
*   cd build && ../fllhost ../examples/demo.prg   (in the source, from the
*                                        folder of the library; ./build.sh runs it)
*
* PRESS ALT, MOVE MAIN TO, RESIZE MAIN TO, CLICK MAIN FRAME, ACTIVATE MAIN,
* DEACTIVATE MAIN and FIRE EVENT are statements of the stand-in, not of the
* host language: they drive real input and real window changes on the
* stand-in's own windows, as a user and the host would.
SET LIBRARY TO Trovane.fll
LIST FUNCTIONS

hMain = _TROVANE_GETMAINHWND()
cIni = ADDBS(SYS(2023)) + "trovane_demo.ini"

?
? "Window functions"
Row("_TROVANE_GETMAINHWND()", hMain)
Row('_TROVANE_GETWINDOWHWND("Trovane host")', _TROVANE_GETWINDOWHWND("Trovane host"))
Row("_TROVANE_GETWINDOWLEFT(hMain)", _TROVANE_GETWINDOWLEFT(hMain))
Row("_TROVANE_GETWINDOWTOP(hMain)", _TROVANE_GETWINDOWTOP(hMain))
Row("_TROVANE_GETWINDOWWIDTH(hMain)", _TROVANE_GETWINDOWWIDTH(hMain))
Row("_TROVANE_GETWINDOWHEIGHT(hMain)", _TROVANE_GETWINDOWHEIGHT(hMain))
Row("_TROVANE_SETACTIVEWINDOW(hMain), already active", _TROVANE_SETACTIVEWINDOW(hMain))
_TROVANE_SETTRANSPARENCY(hMain, 1)
_TROVANE_SETTRANSPARENCY(hMain, 0)
Row("_TROVANE_SETTRANSPARENCY(hMain, 1), then 0", "layered style on, then off")
_TROVANE_SETPARENTWINDOW(hMain, 0)
Row("_TROVANE_SETPARENTWINDOW(hMain, 0)", "stays a top-level window")

?
? "Colours and system settings"
Row("_TROVANE_GETGRADCOLOR(0)", Colour(_TROVANE_GETGRADCOLOR(0)))
Row("_TROVANE_GETGRADCOLOR(0.5)", Colour(_TROVANE_GETGRADCOLOR(0.5)))
Row("_TROVANE_GETGRADCOLOR(1)", Colour(_TROVANE_GETGRADCOLOR(1)))
Row("_TROVANE_GETGRADCOLOREXPAND(0)", Colour(_TROVANE_GETGRADCOLOREXPAND(0)))
Row("_TROVANE_GETGRADCOLOREXPAND(0.5)", Colour(_TROVANE_GETGRADCOLOREXPAND(0.5)))
Row("_TROVANE_GETSYSTEMINFO(), menu delay in s", _TROVANE_GETSYSTEMINFO())

?
? "Mouse"
* 0x8001: an absolute move; 0 to 65535 span the screen.
_TROVANE_SETMOUSEEVENT(32769, 22528, 20480)
Row("_TROVANE_SETMOUSEEVENT(32769, 22528, 20480)", "moves the mouse, absolute")
Row("_TROVANE_MOUSEPOSHOR()", _TROVANE_MOUSEPOSHOR())
Row("_TROVANE_MOUSEPOSVER()", _TROVANE_MOUSEPOSVER())
Row("_TROVANE_MOUSEPOSLOCHOR()", _TROVANE_MOUSEPOSLOCHOR())
Row("_TROVANE_MOUSEPOSLOCVER()", _TROVANE_MOUSEPOSLOCVER())
Row('_TROVANE_MOUSEINWINDOW("Trovane host")', _TROVANE_MOUSEINWINDOW("Trovane host"))
Row('_TROVANE_MOUSEINWINDOW("No such window")', _TROVANE_MOUSEINWINDOW("No such window"))
_TROVANE_MOUSEINWINDOWSELECT("Trovane host")
Row('_TROVANE_MOUSEINWINDOWSELECT("Trovane host")', "selects it unless it is current")

?
? "Profile strings (" + cIni + ")"
Row('_TROVANE_WRITEPRIVSTR("Menu", "Colour", "Blue", cIni)', ;
    _TROVANE_WRITEPRIVSTR("Menu", "Colour", "Blue", cIni))
Row('_TROVANE_GETPRIVSTR("Menu", "Colour", cIni)', Quoted(_TROVANE_GETPRIVSTR("Menu", "Colour", cIni)))
Row('_TROVANE_GETPRIVSTR("Menu", "Missing", cIni)', Quoted(_TROVANE_GETPRIVSTR("Menu", "Missing", cIni)))

?
? "Events: the Alt key, the main window and the host's events"
_TROVANE_ALTACTIVATE()
_TROVANE_ACTIVATEHOOK()
* The menu's parent window is not the main window, so host event 15 runs
* _Trovane_MouseInParentWindow().
_TROVANE_MOUSEACTIVATE(0)
? "> PRESS ALT"
PRESS ALT
? "> MOVE MAIN TO 200, 150"
MOVE MAIN TO 200, 150
? "> RESIZE MAIN TO 700, 500"
RESIZE MAIN TO 700, 500
? "> CLICK MAIN FRAME"
CLICK MAIN FRAME
? "> DEACTIVATE MAIN (another application comes to the front)"
DEACTIVATE MAIN
? "> ACTIVATE MAIN"
ACTIVATE MAIN
? "> FIRE EVENT 9, then 15, then 17"
FIRE EVENT 9
FIRE EVENT 15
FIRE EVENT 17

?
? "> RELEASE LIBRARY Trovane.fll (its unload row takes everything back)"
RELEASE LIBRARY Trovane.fll
? "> PRESS ALT, MOVE MAIN TO 120, 80 and FIRE EVENT 9 after the release"
PRESS ALT
MOVE MAIN TO 120, 80
FIRE EVENT 9
? "nothing ran: the demo is done"

* The menu component's procedures that the library asks the host to run.
* A command that names no procedure of the program would be error 1, as in
* the host.
PROCEDURE _Trovane_ActiMenu(nHow)
    ? "  _Trovane_ActiMenu(" + TRANSFORM(nHow) + ") runs: the menu opens in", ;
        Colour(_TROVANE_GETGRADCOLOR(0.25))
ENDPROC

PROCEDURE _Trovane_HideAllBands(nWhy)
    ? "  _Trovane_HideAllBands(" + IIF(PCOUNT() = 0, "", TRANSFORM(nWhy)) + ") runs"
ENDPROC

PROCEDURE _Trovane_ChangeSystemColor
    ? "  _Trovane_ChangeSystemColor() runs"
ENDPROC

PROCEDURE _Trovane_MoveScreen
    ? "  _Trovane_MoveScreen() runs: the main window's left and top are", ;
        _TROVANE_GETWINDOWLEFT(hMain), _TROVANE_GETWINDOWTOP(hMain)
ENDPROC

PROCEDURE _Trovane_ResizeScreen
    ? "  _Trovane_ResizeScreen() runs: its width and height are", ;
        _TROVANE_GETWINDOWWIDTH(hMain), _TROVANE_GETWINDOWHEIGHT(hMain)
ENDPROC

PROCEDURE _Trovane_ActivateScreen
    ? "  _Trovane_ActivateScreen() runs"
ENDPROC

PROCEDURE _Trovane_MouseInParentWindow
    ? "  _Trovane_MouseInParentWindow() runs: the mouse is over the main window:", ;
        _TROVANE_MOUSEINWINDOW("Trovane host")
ENDPROC

* One row of the tables above: what host code calls, and its answer.
PROCEDURE Row(cCall, xAnswer)
    ? "  " + PADR(cCall, 54), xAnswer
ENDPROC

* A colour as the host sees it, with its three channels.
FUNCTION Colour(nColour)
    IF VARTYPE(nColour) <> "N"
        RETURN nColour
    ENDIF
    RETURN TRANSFORM(nColour, "@0") + " (red " + TRANSFORM(BITAND(nColour, 255)) + ;
        ", green " + TRANSFORM(BITAND(BITRSHIFT(nColour, 8), 255)) + ;
        ", blue " + TRANSFORM(BITAND(BITRSHIFT(nColour, 16), 255)) + ")"
ENDFUNC

FUNCTION Quoted(cText)
    RETURN IIF(VARTYPE(cText) == "C", '"' + cText + '"', cText)
ENDFUNC
