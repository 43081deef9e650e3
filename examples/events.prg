* The events Trovane.fll turns into calls of the menu component's
* procedures, each one driven for real through Windows by a statement of
* the stand-in: keys typed with SendInput, clicks on the frame, the main
* window minimized and restored, another application clicked, and changes
* of the system colours and settings broadcast by Windows. The table of
* events and procedures is in docs/functions.md.
*
*   fllhost.exe examples\events.prg       (from the package folder, on Windows)
*   ./fllhost examples/events.prg          (in the source)
*
* Every procedure the library may run here is defined below and says what
* it was run with, so no "host runs:" line appears.
hMain = _TROVANE_GETMAINHWND()
_TROVANE_ALTACTIVATE()
_TROVANE_ACTIVATEHOOK()

? "The Alt key (the keyboard hook)"
? "> PRESS ALT: pressed and released alone opens the menu"
PRESS ALT
? "> PRESS ALT F: Alt with another key opens nothing"
PRESS ALT F
? "> HOLD ALT: Alt held until it repeats opens nothing"
HOLD ALT

?
? "Clicks on the main window's frame (the main window's procedure)"
? "> RIGHT CLICK MAIN FRAME: before the window handles the click, and after"
RIGHT CLICK MAIN FRAME
? "> MIDDLE CLICK MAIN FRAME"
MIDDLE CLICK MAIN FRAME

?
? "Minimizing and restoring the main window"
? "> MINIMIZE MAIN: Windows moves it out of sight and sizes it minimized"
MINIMIZE MAIN
? "> RESTORE MAIN: back where it was, and active again"
RESTORE MAIN

?
? "Another application"
? "> CLICK OTHER APPLICATION: a click on its window deactivates this one"
CLICK OTHER APPLICATION
? "> ACTIVATE MAIN"
ACTIVATE MAIN

?
? "System colours and settings (broadcast to every top-level window)"
? "> CHANGE SYSTEM COLOURS"
CHANGE SYSTEM COLOURS
? "> CHANGE SYSTEM SETTING: any setting but the non-client metrics"
CHANGE SYSTEM SETTING
? "> CHANGE NONCLIENT METRICS: the sizes and fonts of captions and menus"
CHANGE NONCLIENT METRICS

_TROVANE_ALTDEACTIVATE()
_TROVANE_DEACTIVATEHOOK()
?
? "> the switches off: PRESS ALT, RIGHT CLICK MAIN FRAME, CHANGE SYSTEM COLOURS"
PRESS ALT
RIGHT CLICK MAIN FRAME
CHANGE SYSTEM COLOURS
? "nothing ran: done"

PROCEDURE _Trovane_ActiMenu(nHow)
    ? "  _Trovane_ActiMenu(" + TRANSFORM(nHow) + ")"
ENDPROC

* Run with 1 for a click, with 2 for host event 17, with nothing otherwise.
PROCEDURE _Trovane_HideAllBands(nHow)
    ? "  _Trovane_HideAllBands(" + IIF(VARTYPE(nHow) == "N", TRANSFORM(nHow), "") + ")"
ENDPROC

PROCEDURE _Trovane_MoveScreen
    ? "  _Trovane_MoveScreen(): left and top", _TROVANE_GETWINDOWLEFT(hMain), ;
        _TROVANE_GETWINDOWTOP(hMain)
ENDPROC

* A minimized window is a bar as high as a caption, whose size is the
* system's caption metrics (160 by 24 under Wine 8, 160 by 31 under Wine
* 10): so that the output holds on every Windows, it says that the window is
* minimized (out of sight, and smaller than its 640 by 480, wider than high)
* and prints the numbers only for a window that is not.
PROCEDURE _Trovane_ResizeScreen
    LOCAL nWidth, nHeight
    nWidth = _TROVANE_GETWINDOWWIDTH(hMain)
    nHeight = _TROVANE_GETWINDOWHEIGHT(hMain)
    IF _TROVANE_GETWINDOWLEFT(hMain) = -32000 AND _TROVANE_GETWINDOWTOP(hMain) = -32000 AND ;
            nWidth < 640 AND nHeight > 0 AND nHeight < nWidth
        ? "  _Trovane_ResizeScreen(): minimized, a bar out of sight"
    ELSE
        ? "  _Trovane_ResizeScreen(): width and height", nWidth, nHeight
    ENDIF
ENDPROC

PROCEDURE _Trovane_ActivateScreen
    ? "  _Trovane_ActivateScreen()"
ENDPROC

PROCEDURE _Trovane_ChangeSystemColor
    ? "  _Trovane_ChangeSystemColor()"
ENDPROC
