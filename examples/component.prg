* component.prg: a skeleton of the Trovane menu component, in host code.
*
* The library asks the host to run the procedures below, whose names begin
* with _Trovane_; this file holds every one of them, with its parameters
* and when it runs. Fill in their bodies with what your menu does. The
* constants come from trovane.h.
*
* In an application, make the procedures reachable and start the component
* once, at start-up, with the window the menu lives in:
*     SET PROCEDURE TO component ADDITIVE
*     DO TrovaneStart WITH _SCREEN.HWnd    && or a top-level form's HWnd
* and stop it at shut-down (before CLEAR EVENTS or QUIT):
*     DO TrovaneStop
*
* Run as it stands where the library is (fllhost.exe examples\component.prg
* from the package folder, cd build && ../fllhost ../examples/component.prg
* in the source, or DO component.prg in the host), it starts the
* component, says so, and stops it again. With TROVANE_SHOW_EVENTS at .T.
* every procedure says when it runs.

#INCLUDE trovane.h

#DEFINE TROVANE_SHOW_EVENTS .T.   && .F. in a real application

DO TrovaneStart
DO TrovaneShow WITH "the component is running"
DO TrovaneStop

* ---------------------------------------------------------------------
* Start-up and shut-down
* ---------------------------------------------------------------------

* Switches the library on, in this order:
* 1. the library itself;
* 2. the host event handler, which hides the bands when the host reports
*    clicks and other events (host events 9, 11, 13, 15 and 17);
* 3. the main-window notifications: moves, resizes, activation, frame
*    clicks, colour and setting changes;
* 4. the Alt key last, because _Trovane_ActiMenu opens the menu and the
*    menu needs the rest to be in place.
* hMenuParent: the Win32 handle of the window the menu lives in; not given,
* the main window. When it is the main window, host event 15 runs nothing.
PROCEDURE TrovaneStart
LPARAMETERS hMenuParent
    SET LIBRARY TO (TROVANE_LIBRARY) ADDITIVE
    IF VARTYPE(hMenuParent) <> "N" OR hMenuParent = TROVANE_NO_WINDOW
        hMenuParent = _TROVANE_GETMAINHWND()
    ENDIF
    _TROVANE_MOUSEACTIVATE(hMenuParent)
    _TROVANE_ACTIVATEHOOK()
    _TROVANE_ALTACTIVATE()
    DO TrovaneShow WITH "started: host events, main window, Alt key"
ENDPROC

* Switches everything off in the opposite order, so that no command of the
* library reaches a component that is half stopped. A window kept active
* or inactive for an open menu is given back first. Releasing the library
* would take back all switches by itself (its unload entry); switching them
* off here keeps the order in the component's hands.
PROCEDURE TrovaneStop
    _TROVANE_ALTDEACTIVATE()
    _TROVANE_DEACTIVATECHILDWINPROC()
    _TROVANE_DEACTIVATEWINPROC()
    _TROVANE_DEACTIVATEHOOK()
    _TROVANE_MOUSEDEACTIVATE()
    RELEASE LIBRARY (TROVANE_LIBRARY)
    DO TrovaneShow WITH "stopped: Alt key, kept windows, main window, host events, library"
ENDPROC

* ---------------------------------------------------------------------
* The procedures the library asks the host to run
* ---------------------------------------------------------------------
* Each one runs to its end before the event goes on; it may call the
* library's functions again. Keep them short: the user waits on them.

* The Alt key was pressed and released on its own (no other key between,
* not held until it repeats, the same window in the foreground at the
* release as at the press). Switched on by _TROVANE_ALTACTIVATE().
* nHow: TROVANE_ACTIMENU_ALT.
PROCEDURE _Trovane_ActiMenu
LPARAMETERS nHow
    * Open the menu bar, or close it when it is open.
    DO TrovaneShow WITH "_Trovane_ActiMenu(" + TRANSFORM(nHow) + ")"
ENDPROC

* Hide every band (drop-down) of the menu. Runs, switched on by
* _TROVANE_ACTIVATEHOOK(), before _Trovane_MoveScreen, _Trovane_ResizeScreen
* and _Trovane_ChangeSystemColor, when the application is deactivated, and
* when a system setting changes; with TROVANE_HIDE_CLICK before and after a
* click on the main window's frame (left, right or middle button). Switched
* on by _TROVANE_MOUSEACTIVATE(): host events 9, 11 and 13 with
* TROVANE_HIDE_CLICK, host event 17 with TROVANE_HIDE_HOSTEVENT_17.
* nWhy: not given (.F.), TROVANE_HIDE_CLICK or TROVANE_HIDE_HOSTEVENT_17.
PROCEDURE _Trovane_HideAllBands
LPARAMETERS nWhy
    DO CASE
    CASE PCOUNT() = 0
        * a move, a resize, a deactivation, a colour or setting change
        DO TrovaneShow WITH "_Trovane_HideAllBands()"
    CASE nWhy = TROVANE_HIDE_CLICK
        DO TrovaneShow WITH "_Trovane_HideAllBands(" + TRANSFORM(nWhy) + "): a click"
    OTHERWISE
        DO TrovaneShow WITH "_Trovane_HideAllBands(" + TRANSFORM(nWhy) + "): host event 17"
    ENDCASE
ENDPROC

* The main window moved (after _Trovane_HideAllBands()). Put the menu bar
* where the main window now is (_TROVANE_GETWINDOWLEFT/TOP of
* _TROVANE_GETMAINHWND()). Switched on by _TROVANE_ACTIVATEHOOK(). Moving
* the main window from here would run this procedure again, without end.
PROCEDURE _Trovane_MoveScreen
    DO TrovaneShow WITH "_Trovane_MoveScreen()"
ENDPROC

* The main window was resized (after _Trovane_HideAllBands()). Lay the
* menu bar out for the new width. Switched on by _TROVANE_ACTIVATEHOOK().
PROCEDURE _Trovane_ResizeScreen
    DO TrovaneShow WITH "_Trovane_ResizeScreen()"
ENDPROC

* The main window was activated (by a click or otherwise; not while it is
* minimized). Redraw the
* menu bar as active. Switched on by _TROVANE_ACTIVATEHOOK().
PROCEDURE _Trovane_ActivateScreen
    DO TrovaneShow WITH "_Trovane_ActivateScreen()"
ENDPROC

* The system colours changed, or the non-client metrics (menu fonts and
* sizes) did (after _Trovane_HideAllBands()). Take the colours afresh:
* _TROVANE_GETGRADCOLOR(), _TROVANE_GETGRADCOLOREXPAND(), and the menu
* delay of _TROVANE_GETSYSTEMINFO(). Switched on by _TROVANE_ACTIVATEHOOK().
PROCEDURE _Trovane_ChangeSystemColor
    DO TrovaneShow WITH "_Trovane_ChangeSystemColor()"
ENDPROC

* Host event 15 came while the menu lives in a window other than the main
* window (the hMenuParent of TrovaneStart). Hide the bands when the mouse
* left that window: _TROVANE_MOUSEINWINDOW(cTitle). Switched on by
* _TROVANE_MOUSEACTIVATE().
PROCEDURE _Trovane_MouseInParentWindow
    DO TrovaneShow WITH "_Trovane_MouseInParentWindow()"
ENDPROC

* ---------------------------------------------------------------------
* Helpers of this skeleton
* ---------------------------------------------------------------------

PROCEDURE TrovaneShow
LPARAMETERS cWhat
#IF TROVANE_SHOW_EVENTS
    ? cWhat
#ENDIF
ENDPROC
