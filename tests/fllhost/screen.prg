* exit: 1
* serial
* _SCREEN is the stand-in's main window: its properties read what the window
* is, and setting them moves, sizes, minimises and restores it for real, so
* that the library sees the same events as with MOVE MAIN TO and the other
* statements of the stand-in.
hMain = _TROVANE_GETMAINHWND()
lQuiet = .F.
? VARTYPE(_SCREEN), _SCREEN, _SCREEN.HWnd = hMain, _screen.hwnd = m.hMain
? _SCREEN.Left, _SCREEN.Top, _SCREEN.WindowState
? _SCREEN.Caption
* Width and Height are the inside of the frame (whose thickness each Wine
* draws its own way); the window is larger.
? _TROVANE_GETWINDOWWIDTH(hMain) > _SCREEN.Width, _TROVANE_GETWINDOWHEIGHT(hMain) > _SCREEN.Height
_TROVANE_ACTIVATEHOOK()
? "> MOVE MAIN TO 150, 90, then _SCREEN.Left = 200 and _SCREEN.Top = 100"
MOVE MAIN TO 150, 90
_SCREEN.Left = 200
_SCREEN.Top = 100
? _SCREEN.Left, _SCREEN.Top
? "> _SCREEN.Width = _SCREEN.Width - 40, then _SCREEN.Height = 300"
nOuter = _TROVANE_GETWINDOWWIDTH(hMain)
_SCREEN.Width = _SCREEN.Width - 40
? _TROVANE_GETWINDOWWIDTH(hMain) = nOuter - 40
_SCREEN.Height = 300
? _SCREEN.Height
? "> _SCREEN.WindowState = 1, the same as MINIMIZE MAIN"
_SCREEN.WindowState = 1
? _SCREEN.WindowState
? "> _SCREEN.WindowState = 1 again changes nothing"
_SCREEN.WindowState = 1
? "> _SCREEN.WindowState = 0, the same as RESTORE MAIN"
_SCREEN.WindowState = 0
? _SCREEN.WindowState, _SCREEN.Left, _SCREEN.Top
? "> _SCREEN.WindowState = 2 maximizes (to the size of the display), 0 restores"
lQuiet = .T.
_SCREEN.WindowState = 2
? _SCREEN.WindowState, _SCREEN.Width > 640
lQuiet = .F.
_SCREEN.WindowState = 0
? _SCREEN.WindowState, _SCREEN.Left, _SCREEN.Top, _SCREEN.Height
_TROVANE_DEACTIVATEHOOK()
_SCREEN.Caption = "A caption of its own"
? _SCREEN.Caption, _TROVANE_GETWINDOWHWND("A caption of its own") = hMain
? "> the host's errors"
_SCREEN.HWnd = 5
_SCREEN.Left = "far"
_SCREEN.WindowState = 3
_SCREEN.Caption = 7
? _SCREEN.Colour
_SCREEN.Colour = 1
_SCREEN.Cls()
n = 5
? n.Left
? nowhere.Left
? _SCREEN = _SCREEN
? _TROVANE_GETWINDOWWIDTH(_SCREEN)
MOVE MAIN TO 120, 80
RESIZE MAIN TO 640, 480

PROCEDURE _Trovane_MoveScreen
    ? "  _Trovane_MoveScreen:"
    IF !lQuiet
        ?? _TROVANE_GETWINDOWLEFT(hMain), _TROVANE_GETWINDOWTOP(hMain)
    ENDIF
ENDPROC

PROCEDURE _Trovane_ResizeScreen
    ? "  _Trovane_ResizeScreen:"
    IF !lQuiet
        ?? _TROVANE_GETWINDOWWIDTH(hMain)
    ENDIF
ENDPROC

PROCEDURE _Trovane_ActivateScreen
    ? "  _Trovane_ActivateScreen"
ENDPROC

PROCEDURE _Trovane_HideAllBands
    ? "  _Trovane_HideAllBands"
ENDPROC
