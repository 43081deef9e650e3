* serial
* Alt pressed and released for real runs the menu component's
* _Trovane_ActiMenu(1), which calls back into Trovane.fll; no SET LIBRARY,
* so the Trovane.fll beside fllhost.exe is loaded.
hMain = _TROVANE_GETMAINHWND()
? "Alt with the hook off"
PRESS ALT
_TROVANE_ALTACTIVATE()
? "Alt with the hook on"
PRESS ALT
PRESS RIGHT ALT
_TROVANE_ALTDEACTIVATE()
? "Alt after the hook is switched off"
PRESS ALT
_TROVANE_ALTACTIVATE()
_TROVANE_ALTACTIVATE()
RELEASE LIBRARY Trovane.fll
? "Alt after the library was released with the hook on twice"
PRESS ALT
? "done"

PROCEDURE _Trovane_ActiMenu(nHow)
    ? "_Trovane_ActiMenu runs with", nHow, "- main window width", ;
        _TROVANE_GETWINDOWWIDTH(hMain), "same handle:", _TROVANE_GETMAINHWND() = hMain
ENDPROC
