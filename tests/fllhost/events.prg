* serial
* exit: 1
* The stand-in's statements drive real input on its windows; with the
* library's switches on, each event runs exactly the component's
* procedures it should, in order, and nothing after the switches are off.
* The script defines none of them: each is printed as the host was asked
* to run it, and is error 1, as in the host.
hMain = _TROVANE_GETMAINHWND()
_TROVANE_ACTIVATEHOOK()
_TROVANE_MOUSEACTIVATE(hMain)
? "> MOVE MAIN TO 150, 90"
MOVE MAIN TO 150, 90
? "> RESIZE MAIN TO 600, 400"
RESIZE MAIN TO 600, 400
? "> CLICK MAIN FRAME"
CLICK MAIN FRAME
? "> DEACTIVATE MAIN"
DEACTIVATE MAIN
? "> ACTIVATE MAIN"
ACTIVATE MAIN
? "> FIRE EVENT 2, 9, 11, 13, 15, 16, 17 (15 runs nothing: the menu is in the main window)"
FIRE EVENT 2
FIRE EVENT 9
FIRE EVENT 11
FIRE EVENT 13
FIRE EVENT 15
FIRE EVENT 16
FIRE EVENT 17
_TROVANE_DEACTIVATEHOOK()
_TROVANE_MOUSEDEACTIVATE()
? "> the same with the switches off"
MOVE MAIN TO 120, 80
RESIZE MAIN TO 640, 480
CLICK MAIN FRAME
DEACTIVATE MAIN
ACTIVATE MAIN
FIRE EVENT 9
? "done"

PROCEDURE _Trovane_MoveScreen
    ? "  _Trovane_MoveScreen:", _TROVANE_GETWINDOWLEFT(hMain), _TROVANE_GETWINDOWTOP(hMain)
ENDPROC

PROCEDURE _Trovane_ResizeScreen
    ? "  _Trovane_ResizeScreen:", _TROVANE_GETWINDOWWIDTH(hMain), _TROVANE_GETWINDOWHEIGHT(hMain)
ENDPROC
