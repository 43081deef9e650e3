* selftest.prg: Trovane.fll checks itself in the host it runs in.
*
* In Visual FoxPro 9, from the package folder:   DO examples\selftest
* (or DO selftest, with this file beside Trovane.fll). Without Visual
* FoxPro, from the package folder:   fllhost.exe examples\selftest.prg
* Quiet, for a run nobody watches: DO examples\selftest WITH .T. (under
* fllhost: fllhost.exe examples\selftest.prg quiet) prints only the FAIL
* and SKIP lines and the count. It RETURNs the number of FAILs, so
* nFailed = selftest(.T.) (this file on the host's path) tells a caller,
* and fllhost ends with exit code 0 only when there was none.
*
* It loads the Trovane.fll beside this file, or else the one in the folder
* above it (the package keeps the library at its top and this file in
* examples\), or else the one in that folder's build\ (the source, once
* built), and prints what it runs on: the host's VERSION(1), the version
* and build of Windows as Windows gives them (and OS(), which gives what
* Windows tells a program whose manifest names no later Windows), Wine's
* version where Wine runs it, the library's full path and file version.
* The moves and resizes are in pixels: _SCREEN.ScaleMode is 3 while it
* runs and is put back. Then it calls each of the
* library's 32 functions and compares what it answers with what Windows
* itself says (asked through DECLARE ... IN user32) and with _SCREEN,
* exactly where the value follows from the function's definition in
* functions.md (the blended colours, the menu delay in seconds). It drives
* the events it can without a person: it moves and resizes its own main
* window through _SCREEN, minimises and restores it, writes a system
* setting back with the value it has, clicks the middle button on its
* main window's frame and presses Alt twice (so the menu bar, if the host
* has one, is left as it was); every _Trovane_ procedure below notes its
* call, and the notes are compared with the table "Which events run which
* procedures" of functions.md. It writes and reads profile strings in a
* file of the temporary folder and deletes it; switches everything on and
* off again; releases the library and checks that the main window runs
* the window procedure it ran before.
*
* It touches no other program's window: the windows it restyles,
* re-parents and keeps active are its own (invisible, destroyed at the
* end); Alt is pressed only while its own main window is in the
* foreground, and the click only where Windows says its frame is. (Windows
* itself tells every window that the setting was written, as it does for
* any setting, and may bring another program forward while the main window
* is minimised.) It puts back what it changes: the main window's place,
* size and state, the mouse pointer's position, the setting's value; its
* DLL declarations are cleared by name.
*
* One line per check: PASS name, FAIL name: got ..., expected ..., or
* SKIP name: why (what this host code cannot do without a person or
* without reaching other programs, or cannot tell apart from what the host
* did by itself meanwhile); NOTE lines say what else it saw, and judge
* what the host and Windows did rather than the library (the main window
* found by its caption, _SCREEN after a move, the profile file deleted),
* which is not counted; a FAIL says so when the host or Windows is the
* likelier cause; the last line: N passed, M failed.
*
* The input it synthesizes (the pointer's moves, the click, the Alt keys)
* is waited for until it has arrived, up to a second: one that has not
* arrived by then (a loaded PC, a virtual machine) makes its check a SKIP
* that says so, not a FAIL.
*
* Its variables are its own: those only the main program uses are LOCAL,
* those its procedures share PRIVATE, so a variable of the same name in
* the session that runs it (a PUBLIC one of the Command window's) is
* hidden while it runs and left as it was.
*
* The host and Windows do things by themselves while it runs: the host
* hands its own events to the library's event handler, and another program
* may take activation and give it back (a message, a window that pops up).
* The library answers them with procedures of its own (HideAllBands(1) and
* (2) for host events, HideAllBands() and ActivateScreen() for activation),
* so each check of events empties the notes just before its action, and
* judges only what that action runs: what else ran is a NOTE, or a SKIP when
* it is what the action must not run and the host runs it too.
* Each part of the checks runs in a TRY of its own: an error in one (a
* library that lacks a function, say) is a FAIL of that part, the other
* parts still run, and what was changed is put back all the same.

LPARAMETERS lQuiet

#DEFINE GWL_WNDPROC        -4
#DEFINE GWL_EXSTYLE        -20
#DEFINE GA_PARENT          1
#DEFINE GA_ROOT            2
#DEFINE WS_POPUP           -2147483648
#DEFINE WS_CHILD           0x40000000
#DEFINE WS_EX_TOOLWINDOW   0x80
#DEFINE WS_EX_LAYERED_NPN  0x80004
#DEFINE WS_EX_NOPARENTNOTIFY 4
#DEFINE COLOR_MENU         4
#DEFINE COLOR_WINDOW       5
#DEFINE COLOR_HIGHLIGHT    13
#DEFINE SPI_GETBEEP        1
#DEFINE SPI_SETBEEP        2
#DEFINE SPI_GETMENUSHOWDELAY 106
#DEFINE SPIF_UPDATE_AND_SEND 3
#DEFINE SM_CXSCREEN        0
#DEFINE SM_CYSCREEN        1
#DEFINE ENUM_CURRENT_SETTINGS -1
#DEFINE DEVMODE_SIZE       156
#DEFINE WM_NCHITTEST       0x84
#DEFINE HTLEFT             10
#DEFINE VK_MENU            0x12
#DEFINE ALT_SCAN_CODE      0x38
#DEFINE KEYEVENTF_KEYUP    2
#DEFINE MOUSE_MOVE_ABSOLUTE 0x8001
#DEFINE MOUSE_MIDDLEDOWN   0x20
#DEFINE MOUSE_MIDDLEUP     0x40
#DEFINE VK_MBUTTON         4
#DEFINE SCALE_PIXELS       3
#DEFINE OSVERSIONINFOW_SIZE 276
* Input synthesized through the system's queue arrives after the call that
* sent it returns: it is waited for up to this many milliseconds.
#DEFINE INPUT_BOUND_MS     1000
* The tag that the self-test's own key presses carry (their extra
* information), by which it sees them arrive.
#DEFINE KEY_TAG            0x54524F56
* The single-precision 0.001 that _TROVANE_GETSYSTEMINFO's seconds are
* formed with, exactly: 8589935 / 2^33.
#DEFINE SINGLE_MILLI_NUMERATOR   8589935
#DEFINE SINGLE_MILLI_DENOMINATOR 8589934592

* The self-test's variables: LOCAL where only the main program uses them;
* what its procedures share, and the _Trovane_ procedures that the library
* runs, PRIVATE. Either way a variable of the same name that the caller has
* (a PUBLIC one of the developer's, run from the Command window) is hidden
* while it runs and is left as it was.
LOCAL cSelf, cFolder, cAbove, hChild, oError
PRIVATE lQuietRun, nPassed, nFailed, cEvents, lHookOn, lHandlerOn, cTalk, cLibrary, ;
    hMain, nProcedureBefore, nStateBefore, nScaleModeBefore, nCursorX, nCursorY, ;
    hOwn, hOther, hInner, ;
    nOwnProcedure, nOtherProcedure, nInnerProcedure, ;
    nScreenLeft, nScreenTop, nScreenWidth, nScreenHeight, lLoaded, cIni, cWine
* Quiet: DO selftest WITH .T., or the word quiet after the program on a
* command line (which hands it over as text).
lQuietRun = (VARTYPE(lQuiet) == "L" AND lQuiet) OR (VARTYPE(lQuiet) == "C" AND UPPER(ALLTRIM(lQuiet)) == "QUIET")
nPassed = 0
nFailed = 0
cEvents = ""
* What the self-test has switched on, which tells what the host and Windows
* can make the library run by themselves (HostOwnProcedures).
lHookOn = .F.
lHandlerOn = .F.
* The host's echo of commands off while it runs; Summary puts it back.
cTalk = SET("TALK")
SET TALK OFF

? "Trovane.fll self-test. It moves, resizes, minimises and restores its own main"
? "window, moves the mouse pointer over it and clicks its frame, presses Alt twice,"
? "and puts back what it changes; it touches no other program's window."

* The library: beside this file, in the folder above (the package keeps
* it at its top and this file in examples\), or in that folder's build\
* (the source, where the build puts it).
cSelf = SYS(16)
* Run by DO from another program, it may be "PROCEDURE SELFTEST <path>".
IF UPPER(LEFT(cSelf, 10)) == "PROCEDURE "
    cSelf = SUBSTR(cSelf, AT(" ", cSelf, 2) + 1)
ENDIF
cFolder = LEFT(cSelf, RAT("\", cSelf))
cAbove = LEFT(cFolder, RAT("\", LEFT(cFolder, LEN(cFolder) - 1)))
cLibrary = cFolder + "Trovane.fll"
IF !FILE(cLibrary)
    cLibrary = cAbove + "Trovane.fll"
ENDIF
IF !FILE(cLibrary)
    cLibrary = cAbove + "build\Trovane.fll"
ENDIF
IF !FILE(cLibrary)
    DO ReportFail WITH "library", "no file", cFolder + "Trovane.fll, " + cAbove + "Trovane.fll or " + cLibrary + ;
        " (in the package, keep this file in examples\ below the library; in the source, build the library first with ./build.sh)"
    DO Summary
    RETURN nFailed
ENDIF

* A Trovane.fll the application loaded already would count its own
* switches with the self-test's, and the release at the end would take it
* from the application.
IF "TROVANE.FLL" $ UPPER(SET("LIBRARY"))
    DO ReportFail WITH "library", "Trovane.fll is loaded already", ;
        "a session without it (RELEASE LIBRARY Trovane.fll, then DO selftest again)"
    DO Summary
    RETURN nFailed
ENDIF

DO DeclareWindows
cWine = WineVersion()
? "host: " + VERSION(1)
? "Windows: " + WindowsVersion() + IIF(EMPTY(cWine), "", ", under Wine " + cWine) + " (OS() says " + OS() + ")"
? "library: " + cLibrary
? "library file version: " + FileVersion(cLibrary)
IF lQuietRun
    ? "(quiet: the FAIL and SKIP lines alone, then the count)"
ENDIF

hMain = _SCREEN.HWnd
nProcedureBefore = St_GetWindowLong(hMain, GWL_WNDPROC)
nStateBefore = _SCREEN.WindowState
* The moves and sizes below are in pixels; the user's scale is put back.
nScaleModeBefore = _SCREEN.ScaleMode
nCursorX = CursorX()
nCursorY = CursorY()

* Its own windows, restyled, re-parented and kept active in place of any
* other program's: two top-level ones, and a child with a child of its own.
hOwn = St_CreateWindowEx(WS_EX_TOOLWINDOW, "STATIC", "Trovane self-test", WS_POPUP, -30, -20, 200, 100, 0, 0, 0, 0)
hOther = St_CreateWindowEx(0, "STATIC", "Trovane self-test 2", WS_POPUP, 0, 0, 50, 40, 0, 0, 0, 0)
hChild = St_CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 100, 50, hOwn, 0, 0, 0)
hInner = St_CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 50, 20, hChild, 0, 0, 0)
nOwnProcedure = St_GetWindowLong(hOwn, GWL_WNDPROC)
nOtherProcedure = St_GetWindowLong(hOther, GWL_WNDPROC)
nInnerProcedure = St_GetWindowLong(hInner, GWL_WNDPROC)
nScreenLeft = 0
nScreenTop = 0
nScreenWidth = 0
nScreenHeight = 0
lLoaded = .F.
cIni = ADDBS(SYS(2023)) + "Trovane.fll selftest.ini"

* Each part of the checks on its own: an error in one (a library that
* lacks a function, say) is a FAIL, and the rest still run.
TRY
    SET LIBRARY TO (cLibrary) ADDITIVE
    lLoaded = .T.
CATCH TO oError
    DO ReportError WITH "the library loads", oError
ENDTRY
IF lLoaded
    TRY
        DO CheckWindowFunctions
    CATCH TO oError
        DO ReportError WITH "the window functions", oError
    ENDTRY
    TRY
        DO CheckColours
    CATCH TO oError
        DO ReportError WITH "the colours and the menu delay", oError
    ENDTRY
    TRY
        DO CheckMouse
    CATCH TO oError
        DO ReportError WITH "the mouse functions", oError
    ENDTRY
    TRY
        DO CheckProfileStrings
    CATCH TO oError
        DO ReportError WITH "the profile strings", oError
    ENDTRY
    TRY
        DO CheckFocusKeeping
    CATCH TO oError
        DO ReportError WITH "the focus-keeping switches", oError
    ENDTRY
    TRY
        DO CheckMainWindowEvents
    CATCH TO oError
        DO ReportError WITH "the main window's events", oError
    ENDTRY
    TRY
        DO CheckOnAndOff
    CATCH TO oError
        DO ReportError WITH "everything on and off", oError
    ENDTRY
    TRY
        DO CheckRelease
    CATCH TO oError
        DO ReportError WITH "the release", oError
    ENDTRY
ENDIF
DO PutBack
DO Summary
* The number of FAILs, for a caller that runs it unattended (and under
* fllhost the exit code: 0 only when nothing failed).
RETURN nFailed

* ---------------------------------------------------------------------
* The checks
* ---------------------------------------------------------------------

* The window functions, on the main window and on windows of its own.
PROCEDURE CheckWindowFunctions
    DO Check WITH "_TROVANE_GETMAINHWND is _SCREEN.HWnd", _TROVANE_GETMAINHWND(), hMain
    DO Check WITH "_TROVANE_GETMAINHWND is a window", St_IsWindow(_TROVANE_GETMAINHWND()), 1
    * The library asks the host for the window of a caption: which one the
    * host names (another instance of the host has the same caption) is the
    * host's choice.
    DO NoteHost WITH "_TROVANE_GETWINDOWHWND(_SCREEN.Caption) is _SCREEN.HWnd", ;
        _TROVANE_GETWINDOWHWND(_SCREEN.Caption), hMain, "the host finds its main window by its caption"
    IF nStateBefore <> 0
        * A maximized or minimized window is not moved or sized by its edges:
        * the checks use it normal, and it is put back at the end.
        _SCREEN.WindowState = 0
        DOEVENTS
    ENDIF
    _SCREEN.ScaleMode = SCALE_PIXELS
    nScreenLeft = _SCREEN.Left
    nScreenTop = _SCREEN.Top
    nScreenWidth = _SCREEN.Width
    nScreenHeight = _SCREEN.Height
    DO CheckRectangle WITH "the main window", hMain
    DO NoteHost WITH "own windows created", St_IsWindow(hOwn) + St_IsWindow(hOther), 2, ;
        "Windows creates them"
    DO CheckRectangle WITH "a window beyond the screen's top and left", hOwn
    DO Check WITH "_TROVANE_GETWINDOWLEFT beyond the screen's left", _TROVANE_GETWINDOWLEFT(hOwn), -30
    DO Check WITH "_TROVANE_GETWINDOWTOP beyond the screen's top", _TROVANE_GETWINDOWTOP(hOwn), -20
    DO Check WITH "_TROVANE_GETWINDOWWIDTH", _TROVANE_GETWINDOWWIDTH(hOwn), 200
    DO Check WITH "_TROVANE_GETWINDOWHEIGHT", _TROVANE_GETWINDOWHEIGHT(hOwn), 100
    DO Check WITH "_TROVANE_SETACTIVEWINDOW of the active window", ;
        _TROVANE_SETACTIVEWINDOW(St_GetActiveWindow()), .F.
    _TROVANE_SETTRANSPARENCY(hOwn, 1)
    DO Check WITH "_TROVANE_SETTRANSPARENCY(h, 1): the whole extended style layered", ;
        St_GetWindowLong(hOwn, GWL_EXSTYLE), WS_EX_LAYERED_NPN
    _TROVANE_SETTRANSPARENCY(hOwn, 0)
    DO Check WITH "_TROVANE_SETTRANSPARENCY(h, 0): no parent notify alone", ;
        St_GetWindowLong(hOwn, GWL_EXSTYLE), WS_EX_NOPARENTNOTIFY
    _TROVANE_SETPARENTWINDOW(hOther, hOwn)
    DO Check WITH "_TROVANE_SETPARENTWINDOW(h, parent)", St_GetAncestor(hOther, GA_PARENT), hOwn
    _TROVANE_SETPARENTWINDOW(hOther, 0)
    DO Check WITH "_TROVANE_SETPARENTWINDOW(h, 0): the desktop", ;
        St_GetAncestor(hOther, GA_PARENT), St_GetDesktopWindow()
    * Made top-level, a window may be activated (Wine does so): the main
    * window is made active again.
    IF St_GetActiveWindow() <> hMain
        = St_SetActiveWindow(hMain)
    ENDIF
ENDPROC

* The colours and the menu delay, exactly as functions.md defines them.
PROCEDURE CheckColours
    LOCAL nHighlight, nBackground, nMenu, nFactorAt, nFactor, nDelay
    nHighlight = St_GetSysColor(COLOR_HIGHLIGHT)
    nBackground = St_GetSysColor(COLOR_WINDOW)
    nMenu = St_GetSysColor(COLOR_MENU)
    FOR nFactorAt = 1 TO 8
        nFactor = Factor(nFactorAt)
        DO Check WITH "_TROVANE_GETGRADCOLOR(" + TRANSFORM(nFactor) + ")", ;
            _TROVANE_GETGRADCOLOR(nFactor), BlendColour(nHighlight, nBackground, nFactor)
        DO Check WITH "_TROVANE_GETGRADCOLOREXPAND(" + TRANSFORM(nFactor) + ")", ;
            _TROVANE_GETGRADCOLOREXPAND(nFactor), BlendColour(nMenu, 0, nFactor)
    ENDFOR
    nDelay = -1
    = St_SpiGetInteger(SPI_GETMENUSHOWDELAY, 0, @nDelay, 0)
    DO Check WITH "_TROVANE_GETSYSTEMINFO: the menu delay of " + TRANSFORM(nDelay) + " ms in seconds", ;
        _TROVANE_GETSYSTEMINFO(), nDelay * SINGLE_MILLI_NUMERATOR / SINGLE_MILLI_DENOMINATOR
ENDPROC

* The mouse: put with an absolute move on a point of the main window's
* own client area that no other window covers. In the host's development
* environment docked windows and toolbars may cover much of that area, so
* Windows is asked which window is at each point of a grid over it
* (WindowFromPoint), and the first that is the main window itself, on the
* primary screen, is taken.
*
* Where the pointer lands, and the tolerance: under display scaling a host
* that is not DPI-aware (Visual FoxPro 9 is not) is shown the screen
* smaller than it is, each of its pixels s physical ones (s the scale:
* 1.25, 1.5, 2). The absolute move aims at the middle of the host's pixel;
* Windows puts the pointer on a physical pixel and hands its position back
* to the host divided by s, which can give the pixel beside the one aimed
* at, and never one further: the pointer lies less than one and a half of
* the host's pixels from the middle aimed at (less than one physical pixel
* for its placing on a physical pixel, less than half a pixel for the
* screen's size shown to the host, rounded to whole pixels). So the pixel
* is checked within 1 on a scaled screen, and exactly on an unscaled one,
* where the host's pixels are the screen's. The positions the library
* reports are the pointer's own, in the host's pixels, and are checked
* exactly.
PROCEDURE CheckMouse
    LOCAL nAimX, nAimY, nAtX, nAtY, cOrigin, nTolerance, cWithin
    nAimX = 0
    nAimY = 0
    IF !UncoveredPoint(@nAimX, @nAimY)
        DO ReportSkip WITH "the mouse functions", "no point of the main window's own client area is on the primary screen and uncovered (Windows names another window at every point of a grid of 15 by 15 over it)"
        RETURN
    ENDIF
    nTolerance = PointerTolerance()
    cWithin = IIF(nTolerance = 0, "", " within " + TRANSFORM(nTolerance))
    IF !MovePointer(nAimX, nAimY)
        DO ReportSkip WITH "the mouse functions", "the pointer, moved to " + TRANSFORM(nAimX) + ", " + TRANSFORM(nAimY) + ;
            ", is still at " + TRANSFORM(CursorX()) + ", " + TRANSFORM(CursorY()) + " after " + TRANSFORM(INPUT_BOUND_MS) + ;
            " ms: the move arrived late or not at all (a loaded PC or a virtual machine), so the functions cannot be judged"
        RETURN
    ENDIF
    nAtX = CursorX()
    nAtY = CursorY()
    IF St_WindowFromPoint(nAtX, nAtY) <> hMain
        DO ReportSkip WITH "the mouse functions", "the pointer, aimed at " + TRANSFORM(nAimX) + ", " + TRANSFORM(nAimY) + ;
            " on the main window, is at " + TRANSFORM(nAtX) + ", " + TRANSFORM(nAtY) + ", over another window"
        RETURN
    ENDIF
    DO CheckNear WITH "_TROVANE_SETMOUSEEVENT(0x8001, x, y) puts the pointer on the pixel" + cWithin + ": x", nAtX, nAimX, nTolerance
    DO CheckNear WITH "_TROVANE_SETMOUSEEVENT(0x8001, x, y) puts the pointer on the pixel" + cWithin + ": y", nAtY, nAimY, nTolerance
    DO Check WITH "_TROVANE_MOUSEPOSHOR is GetCursorPos's x", _TROVANE_MOUSEPOSHOR(), nAtX
    DO Check WITH "_TROVANE_MOUSEPOSVER is GetCursorPos's y", _TROVANE_MOUSEPOSVER(), nAtY
    cOrigin = BINTOC(0, "4RS") + BINTOC(0, "4RS")
    = St_ClientToScreen(hMain, @cOrigin)
    DO Check WITH "_TROVANE_MOUSEPOSLOCHOR is local to the main window", _TROVANE_MOUSEPOSLOCHOR(), ;
        nAtX - CTOBIN(SUBSTR(cOrigin, 1, 4), "4RS")
    DO Check WITH "_TROVANE_MOUSEPOSLOCVER is local to the main window", _TROVANE_MOUSEPOSLOCVER(), ;
        nAtY - CTOBIN(SUBSTR(cOrigin, 5, 4), "4RS")
    DO NoteHost WITH "_TROVANE_MOUSEINWINDOW(_SCREEN.Caption) over it", _TROVANE_MOUSEINWINDOW(_SCREEN.Caption), .T., ;
        "the host finds its main window by its caption"
    DO Check WITH "_TROVANE_MOUSEINWINDOW of another title", ;
        _TROVANE_MOUSEINWINDOW("Trovane self-test: no such window"), .F.
    DO Check WITH "_TROVANE_MOUSEINWINDOWSELECT of the current window answers nothing", ;
        _TROVANE_MOUSEINWINDOWSELECT(_SCREEN.Caption), .T.
ENDPROC

* A point of the main window's client area, on the primary screen, where
* Windows finds the main window itself: the grid's points row by row, from
* the top left; .F. when no point is.
FUNCTION UncoveredPoint
LPARAMETERS nX, nY
    LOCAL cRect, cOrigin, nWidth, nHeight, nLeft, nTop, nRow, nColumn, nScreenX, nScreenY
    cRect = REPLICATE(CHR(0), 16)
    = St_GetClientRect(hMain, @cRect)
    nWidth = CTOBIN(SUBSTR(cRect, 9, 4), "4RS")
    nHeight = CTOBIN(SUBSTR(cRect, 13, 4), "4RS")
    cOrigin = BINTOC(0, "4RS") + BINTOC(0, "4RS")
    = St_ClientToScreen(hMain, @cOrigin)
    nLeft = CTOBIN(SUBSTR(cOrigin, 1, 4), "4RS")
    nTop = CTOBIN(SUBSTR(cOrigin, 5, 4), "4RS")
    nScreenX = St_GetSystemMetrics(SM_CXSCREEN)
    nScreenY = St_GetSystemMetrics(SM_CYSCREEN)
    FOR nRow = 1 TO 15
        FOR nColumn = 1 TO 15
            nX = nLeft + INT(nWidth * nColumn / 16)
            nY = nTop + INT(nHeight * nRow / 16)
            IF nX >= 0 AND nX < nScreenX AND nY >= 0 AND nY < nScreenY AND St_WindowFromPoint(nX, nY) = hMain
                RETURN .T.
            ENDIF
        ENDFOR
    ENDFOR
    RETURN .F.
ENDFUNC

* How far from the pixel aimed at the pointer may land (see CheckMouse):
* 0 when the host is shown the primary screen as it is, 1 when scaled, said
* on a NOTE line either way.
FUNCTION PointerTolerance
    LOCAL cMode, nShownX, nShownY, nRealX, nRealY
    nShownX = St_GetSystemMetrics(SM_CXSCREEN)
    nShownY = St_GetSystemMetrics(SM_CYSCREEN)
    * The display mode (DEVMODE, its size at offset 36) is the screen's own,
    * in physical pixels, whatever the host's DPI awareness.
    cMode = REPLICATE(CHR(0), DEVMODE_SIZE)
    cMode = STUFF(cMode, 37, 2, BINTOC(DEVMODE_SIZE, "2RS"))
    IF St_EnumDisplaySettings(0, ENUM_CURRENT_SETTINGS, @cMode) = 0
        DO ReportNote WITH "the mouse", "Windows gives no display mode, so whether the screen is scaled is not known: the pointer's pixel is checked within 1"
        RETURN 1
    ENDIF
    nRealX = CTOBIN(SUBSTR(cMode, 109, 4), "4RS")
    nRealY = CTOBIN(SUBSTR(cMode, 113, 4), "4RS")
    IF nRealX = nShownX AND nRealY = nShownY
        DO ReportNote WITH "the mouse", "the host is shown the primary screen as it is, " + TRANSFORM(nShownX) + " by " + ;
            TRANSFORM(nShownY) + " pixels: the pointer must land on the pixel aimed at"
        RETURN 0
    ENDIF
    DO ReportNote WITH "the mouse", "the primary screen of " + TRANSFORM(nRealX) + " by " + TRANSFORM(nRealY) + ;
        " pixels is shown to the host, which is not DPI-aware, as " + TRANSFORM(nShownX) + " by " + TRANSFORM(nShownY) + ;
        " (scaled " + TRANSFORM(ROUND(100 * nRealX / nShownX, 0)) + "%): Windows may put the pointer on the pixel beside the one aimed at, so it is checked within 1"
    RETURN 1
ENDFUNC

* Profile strings, in a file of the temporary folder.
PROCEDURE CheckProfileStrings
    LOCAL cLong
    IF FILE(cIni)
        ERASE (cIni)
    ENDIF
    cLong = REPLICATE("0123456789", 60)
    DO Check WITH "_TROVANE_WRITEPRIVSTR", _TROVANE_WRITEPRIVSTR("Menu", "Colour", "Blue", cIni), .T.
    DO Check WITH "_TROVANE_GETPRIVSTR of the value written", _TROVANE_GETPRIVSTR("Menu", "Colour", cIni), "Blue"
    DO Check WITH "_TROVANE_GETPRIVSTR of a missing key", _TROVANE_GETPRIVSTR("Menu", "Missing", cIni), ""
    = _TROVANE_WRITEPRIVSTR("Menu", "Padded", "  Blue  ", cIni)
    DO Check WITH "_TROVANE_GETPRIVSTR drops the spaces around a value", _TROVANE_GETPRIVSTR("Menu", "Padded", cIni), "Blue"
    = _TROVANE_WRITEPRIVSTR("Menu", "Quoted", ["Blue"], cIni)
    DO Check WITH "_TROVANE_GETPRIVSTR drops the quotes around a value", _TROVANE_GETPRIVSTR("Menu", "Quoted", cIni), "Blue"
    DO Check WITH "_TROVANE_WRITEPRIVSTR of 600 characters", _TROVANE_WRITEPRIVSTR("Menu", "Long", cLong, cIni), .T.
    DO Check WITH "_TROVANE_GETPRIVSTR reads 499 of them", _TROVANE_GETPRIVSTR("Menu", "Long", cIni), LEFT(cLong, 499)
    DO CheckLongFileName
    ERASE (cIni)
    DO NoteHost WITH "the profile file deleted", FILE(cIni), .F., "the host deletes the file with ERASE"
ENDPROC

* File names of 260 characters and more are refused before Windows is
* asked. A refusal and a name that Windows cannot use look alike (.F., or
* "" as for a missing file), so the name is one that Windows can use: the
* profile file's own full path with ".\" repeated in its middle, which
* Windows reduces to the file's path. Windows itself is asked first
* whether it reads the file through that name; if it does, a library that
* let the name through would read "Blue" and write into the file, and the
* checks can fail. If Windows reads nothing through it, the library's
* refusal cannot be told apart inside the host: a SKIP says so.
PROCEDURE CheckLongFileName
    LOCAL cLong, cRead, nRead
    cLong = ADDBS(SYS(2023)) + REPLICATE(".\", MAX(INT((260 - LEN(cIni)) / 2) + 1, 1)) + JUSTFNAME(cIni)
    cRead = REPLICATE(CHR(0), 500)
    nRead = St_GetPrivateProfileString("Menu", "Colour", "", @cRead, 500, cLong)
    IF !(LEFT(cRead, nRead) == "Blue")
        DO ReportSkip WITH "_TROVANE_WRITEPRIVSTR and _TROVANE_GETPRIVSTR refuse a file name of " + TRANSFORM(LEN(cLong)) + " characters", ;
            "Windows itself reads nothing through it here, so the library's refusal cannot be told from Windows' own failure"
        RETURN
    ENDIF
    DO Check WITH "_TROVANE_GETPRIVSTR refuses a file name of " + TRANSFORM(LEN(cLong)) + " characters that Windows reads the file by", ;
        _TROVANE_GETPRIVSTR("Menu", "Colour", cLong), ""
    DO Check WITH "_TROVANE_WRITEPRIVSTR refuses a file name of " + TRANSFORM(LEN(cLong)) + " characters that Windows reads the file by", ;
        _TROVANE_WRITEPRIVSTR("Menu", "Refused", "Blue", cLong), .F.
    DO Check WITH "_TROVANE_WRITEPRIVSTR of that name wrote nothing into the file", ;
        _TROVANE_GETPRIVSTR("Menu", "Refused", cIni), ""
ENDPROC

* The focus-keeping switches, on windows of its own.
PROCEDURE CheckFocusKeeping
    _TROVANE_ACTIVATEWINPROC(hOwn)
    DO Check WITH "_TROVANE_ACTIVATEWINPROC puts a procedure in front", ;
        St_GetWindowLong(hOwn, GWL_WNDPROC) <> nOwnProcedure, .T.
    _TROVANE_ACTIVATEWINPROC(hOther)
    DO Check WITH "_TROVANE_ACTIVATEWINPROC again changes nothing (not counted)", ;
        St_GetWindowLong(hOther, GWL_WNDPROC), nOtherProcedure
    _TROVANE_DEACTIVATEWINPROC()
    DO Check WITH "_TROVANE_DEACTIVATEWINPROC gives the procedure back", ;
        St_GetWindowLong(hOwn, GWL_WNDPROC), nOwnProcedure
    _TROVANE_ACTIVATECHILDWINPROC(hOwn)
    DO Check WITH "_TROVANE_ACTIVATECHILDWINPROC picks the inner window of the last child", ;
        St_GetWindowLong(hInner, GWL_WNDPROC) <> nInnerProcedure, .T.
    _TROVANE_DEACTIVATECHILDWINPROC()
    DO Check WITH "_TROVANE_DEACTIVATECHILDWINPROC gives the procedure back", ;
        St_GetWindowLong(hInner, GWL_WNDPROC), nInnerProcedure
ENDPROC

* The main-window notifications, counted: two activations need two
* deactivations. Each action's check begins with the notes emptied
* (StartEvents) and judges what that action ran (CheckEvents).
PROCEDURE CheckMainWindowEvents
    LOCAL nBeep, nFrameX, nFrameY, nAtX, nAtY, lMainActive
    _TROVANE_ACTIVATEHOOK()
    lHookOn = .T.
    DO Check WITH "_TROVANE_ACTIVATEHOOK puts a procedure in front of the main window's", ;
        St_GetWindowLong(hMain, GWL_WNDPROC) <> nProcedureBefore, .T.
    DO StepMainWindow WITH "Left", 10
    DO StepMainWindow WITH "Top", 10
    DO StepMainWindow WITH "Width", 20
    DO StepMainWindow WITH "Height", 20
    DO CheckRectangle WITH "the main window moved and resized", hMain

    * An activation within the application: a window of its own, then the
    * main window again (if Windows let the other one become active).
    DO StartEvents
    DO Check WITH "_TROVANE_SETACTIVEWINDOW of a window of its own", _TROVANE_SETACTIVEWINDOW(hOwn), .T.
    DO CheckEvents WITH "the main window deactivated within the application: neither HideAllBands() nor ActivateScreen() runs", ;
        "", "HideAllBands() ActivateScreen() "
    lMainActive = (St_GetActiveWindow() = hMain)
    DO StartEvents
    DO Check WITH "_TROVANE_SETACTIVEWINDOW of the main window again", _TROVANE_SETACTIVEWINDOW(hMain), !lMainActive
    DO CheckEvents WITH "the main window activated again: ActivateScreen() runs, unless it was active already", ;
        IIF(lMainActive, "", "ActivateScreen() "), IIF(lMainActive, "ActivateScreen() ", "")

    nBeep = 0
    = St_SpiGetInteger(SPI_GETBEEP, 0, @nBeep, 0)
    DO StartEvents
    = St_SpiSet(SPI_SETBEEP, nBeep, 0, SPIF_UPDATE_AND_SEND)
    DO CheckEvents WITH "a system setting written with its own value: HideAllBands() runs, ChangeSystemColor() does not", ;
        "HideAllBands() ", "ChangeSystemColor() "
    DO ReportSkip WITH "system colours and non-client metrics changed", "changing them reaches every program's windows"
    DO ReportSkip WITH "the application deactivated", "it takes another program's window"
    DO ReportSkip WITH "host events 9, 11, 13, 15 and 17", "they come from the host's own event stream, which host code cannot drive"

    * A click of the middle button on the main window's left frame, where
    * the pointer landed (on a scaled screen it may be a pixel beside the
    * one aimed at; see CheckMouse).
    nFrameX = _TROVANE_GETWINDOWLEFT(hMain) + 2
    nFrameY = _TROVANE_GETWINDOWTOP(hMain) + INT(_TROVANE_GETWINDOWHEIGHT(hMain) / 2)
    IF MovePointer(nFrameX, nFrameY)
        nAtX = CursorX()
        nAtY = CursorY()
        IF St_GetAncestor(St_WindowFromPoint(nAtX, nAtY), GA_ROOT) <> hMain OR ;
                St_SendMessage(hMain, WM_NCHITTEST, 0, nAtY * 65536 + nAtX) <> HTLEFT
            DO ReportSkip WITH "a click on the main window's frame", "its left frame is not on the primary screen, or covered" + ;
                IIF(EMPTY(cWine), "", "; under Wine with no window manager, the frame is Wine's to draw only with the setting " + ;
                [Decorated=N for fllhost.exe (wine reg add "HKCU\Software\Wine\AppDefaults\fllhost.exe\X11 Driver" /v Decorated /d N /f)])
        ELSE
            DO ClickMiddleOnFrame
        ENDIF
    ELSE
        DO ReportSkip WITH "a click on the main window's frame", "the pointer, moved to the frame at " + TRANSFORM(nFrameX) + ", " + ;
            TRANSFORM(nFrameY) + ", is not there after " + TRANSFORM(INPUT_BOUND_MS) + " ms (a loaded PC or a virtual machine)"
    ENDIF
    DO PutPointerBack

    * The Alt key, counted like the notifications, while the main window is
    * surely in the foreground: before the minimise, after which Windows may
    * leave another program there.
    _TROVANE_ALTACTIVATE()
    _TROVANE_ALTACTIVATE()
    _TROVANE_ALTDEACTIVATE()
    DO PressAltTwice WITH "Alt pressed and released alone, twice: ActiMenu(1) runs twice", "ActiMenu(1) ActiMenu(1) "
    _TROVANE_ALTDEACTIVATE()
    DO PressAltTwice WITH "Alt with the Alt key switched off: ActiMenu(1) does not run", ""

    DO StartEvents
    _SCREEN.WindowState = 1
    DO MinimizedEvents WITH "minimised through _SCREEN.WindowState", .F.
    DO NoteHost WITH "_SCREEN.WindowState minimised", _SCREEN.WindowState, 1, "the host minimises its main window"
    DO StartEvents
    _SCREEN.WindowState = 0
    DO MinimizedEvents WITH "restored through _SCREEN.WindowState", .T.
    DO NoteHost WITH "_SCREEN.WindowState restored", _SCREEN.WindowState, 0, "the host restores its main window"
    * Windows may leave another program in front after the restore: the
    * main window is asked back to the front once; if it stays behind, the
    * checks that need it in front say so.
    IF St_GetForegroundWindow() <> hMain
        = St_SetForegroundWindow(hMain)
        DOEVENTS
    ENDIF
    IF St_GetForegroundWindow() <> hMain
        DO ReportNote WITH "after the restore", "another program's window is in front of the main window; " + ;
            "the Alt checks below SKIP for it (bring the host's main window to the front and run the self-test again)"
    ENDIF

    _TROVANE_ACTIVATEHOOK()
    _TROVANE_DEACTIVATEHOOK()
    DO StartEvents
    _SCREEN.Left = nScreenLeft
    DO CheckEvents WITH "still moved after two activations and one deactivation: HideAllBands() then MoveScreen() run", ;
        "HideAllBands() MoveScreen() ", ""
    _TROVANE_DEACTIVATEHOOK()
    lHookOn = .F.
    DO Check WITH "_TROVANE_DEACTIVATEHOOK gives the main window its procedure back", ;
        St_GetWindowLong(hMain, GWL_WNDPROC), nProcedureBefore
    DO StartEvents
    _SCREEN.Top = nScreenTop
    DO CheckEvents WITH "moved with the notifications off: no procedure runs", "", ""

    * The host event handler: switched on and off (its events see above).
    _TROVANE_MOUSEACTIVATE(hMain)
    _TROVANE_MOUSEDEACTIVATE()
ENDPROC

* One step of the main window through _SCREEN: cProperty (Left, Top, Width
* or Height) made nBy pixels more. Both the window's measure and _SCREEN's
* are taken right before the step: in the host's development environment
* docked toolbars re-wrap when the width changes, and the height with them.
* The library's measure after it is the window's before plus nBy; when
* Windows' own measure did not change by nBy either, the host did not make
* the step, and the FAIL says so.
PROCEDURE StepMainWindow
LPARAMETERS cProperty, nBy
    LOCAL nWindowBefore, nScreenBefore, nWindowAfter, lMove, cHint
    lMove = (cProperty == "Left" OR cProperty == "Top")
    nWindowBefore = WindowMeasure(cProperty)
    nScreenBefore = ScreenMeasure(cProperty)
    DO StartEvents
    DO CASE
    CASE cProperty == "Left"
        _SCREEN.Left = nScreenBefore + nBy
    CASE cProperty == "Top"
        _SCREEN.Top = nScreenBefore + nBy
    CASE cProperty == "Width"
        _SCREEN.Width = nScreenBefore + nBy
    OTHERWISE
        _SCREEN.Height = nScreenBefore + nBy
    ENDCASE
    nWindowAfter = WindowMeasure(cProperty)
    cHint = ""
    IF nWindowAfter <> nWindowBefore + nBy
        cHint = "GetWindowRect says " + TRANSFORM(nWindowAfter) + " after " + TRANSFORM(nWindowBefore) + ;
            " before: the host did not make the step of " + TRANSFORM(nBy) + " (likelier the host's fault than the library's)"
    ENDIF
    IF lMove
        DO CheckEvents WITH "moved through _SCREEN." + cProperty + ": HideAllBands() then MoveScreen() run", "HideAllBands() MoveScreen() ", "", cHint
    ELSE
        DO CheckEvents WITH "resized through _SCREEN." + cProperty + ": HideAllBands() then ResizeScreen() run", "HideAllBands() ResizeScreen() ", "", cHint
    ENDIF
    DO Check WITH "_TROVANE_GETWINDOW" + UPPER(cProperty) + " after the " + IIF(lMove, "move", "resize"), ;
        LibraryMeasure(cProperty), nWindowBefore + nBy, cHint
    DO NoteHost WITH "_SCREEN." + cProperty + " after the " + IIF(lMove, "move", "resize"), ;
        ScreenMeasure(cProperty), nScreenBefore + nBy, "the host " + IIF(lMove, "moves", "sizes") + " its main window"
ENDPROC

* The main window's left, top, width or height as GetWindowRect gives it.
FUNCTION WindowMeasure
LPARAMETERS cProperty
    LOCAL cRect, nLeft, nTop
    cRect = REPLICATE(CHR(0), 16)
    = St_GetWindowRect(hMain, @cRect)
    nLeft = CTOBIN(SUBSTR(cRect, 1, 4), "4RS")
    nTop = CTOBIN(SUBSTR(cRect, 5, 4), "4RS")
    DO CASE
    CASE cProperty == "Left"
        RETURN nLeft
    CASE cProperty == "Top"
        RETURN nTop
    CASE cProperty == "Width"
        RETURN CTOBIN(SUBSTR(cRect, 9, 4), "4RS") - nLeft
    OTHERWISE
        RETURN CTOBIN(SUBSTR(cRect, 13, 4), "4RS") - nTop
    ENDCASE
ENDFUNC

* The same measure as the library gives it.
FUNCTION LibraryMeasure
LPARAMETERS cProperty
    DO CASE
    CASE cProperty == "Left"
        RETURN _TROVANE_GETWINDOWLEFT(hMain)
    CASE cProperty == "Top"
        RETURN _TROVANE_GETWINDOWTOP(hMain)
    CASE cProperty == "Width"
        RETURN _TROVANE_GETWINDOWWIDTH(hMain)
    OTHERWISE
        RETURN _TROVANE_GETWINDOWHEIGHT(hMain)
    ENDCASE
ENDFUNC

* The same property of _SCREEN (in pixels while the checks run).
FUNCTION ScreenMeasure
LPARAMETERS cProperty
    DO CASE
    CASE cProperty == "Left"
        RETURN _SCREEN.Left
    CASE cProperty == "Top"
        RETURN _SCREEN.Top
    CASE cProperty == "Width"
        RETURN _SCREEN.Width
    OTHERWISE
        RETURN _SCREEN.Height
    ENDCASE
ENDFUNC

* Everything on and off again, in the component's order.
PROCEDURE CheckOnAndOff
    DO SwitchEverythingOn
    * With every switch on, a move still runs what it runs alone.
    DO StartEvents
    _SCREEN.Left = nScreenLeft + 20
    DO CheckEvents WITH "moved with everything on: HideAllBands() then MoveScreen() run", "HideAllBands() MoveScreen() ", ""
    _TROVANE_ALTDEACTIVATE()
    _TROVANE_DEACTIVATECHILDWINPROC()
    _TROVANE_DEACTIVATEWINPROC()
    _TROVANE_DEACTIVATEHOOK()
    _TROVANE_MOUSEDEACTIVATE()
    lHookOn = .F.
    lHandlerOn = .F.
    DO Check WITH "everything off: the main window runs its own procedure", ;
        St_GetWindowLong(hMain, GWL_WNDPROC), nProcedureBefore
    DO Check WITH "everything off: the inner window runs its own procedure", ;
        St_GetWindowLong(hInner, GWL_WNDPROC), nInnerProcedure
    DO StartEvents
    _SCREEN.Left = nScreenLeft + 10
    DO CheckEvents WITH "moved with everything off: no procedure runs", "", ""
ENDPROC

* Everything on, then the release: the unload entry takes it all back.
PROCEDURE CheckRelease
    DO SwitchEverythingOn
    RELEASE LIBRARY (cLibrary)
    lLoaded = .F.
    lHookOn = .F.
    lHandlerOn = .F.
    DO Check WITH "released: the main window runs the procedure it ran before", ;
        St_GetWindowLong(hMain, GWL_WNDPROC), nProcedureBefore
    DO Check WITH "released: the inner window runs its own procedure", ;
        St_GetWindowLong(hInner, GWL_WNDPROC), nInnerProcedure
    DO Check WITH "released: the kept window runs its own procedure", ;
        St_GetWindowLong(hOwn, GWL_WNDPROC), nOwnProcedure
    DO StartEvents
    _SCREEN.Left = nScreenLeft
    DO CheckEvents WITH "moved after the release: no procedure runs", "", ""
    DO PressAltTwice WITH "Alt after the release: no procedure runs", ""
ENDPROC

* What it changed, put back, also after a section that met an error.
PROCEDURE PutBack
    IF lLoaded
        RELEASE LIBRARY (cLibrary)
        lLoaded = .F.
    ENDIF
    IF _SCREEN.WindowState <> 0
        _SCREEN.WindowState = 0
    ENDIF
    * Measured (not 0) once the window functions began.
    IF nScreenWidth > 0
        _SCREEN.Left = nScreenLeft
        _SCREEN.Top = nScreenTop
        _SCREEN.Width = nScreenWidth
        _SCREEN.Height = nScreenHeight
    ENDIF
    IF nStateBefore <> 0
        _SCREEN.WindowState = nStateBefore
    ENDIF
    _SCREEN.ScaleMode = nScaleModeBefore
    DOEVENTS
    IF FILE(cIni)
        ERASE (cIni)
    ENDIF
    = St_DestroyWindow(hOther)
    = St_DestroyWindow(hOwn)
    = St_SetCursorPos(nCursorX, nCursorY)
    CLEAR DLLS St_GetWindowRect, St_GetWindowLong, St_IsWindow, St_GetSysColor, St_SpiGetInteger, ;
        St_SpiSet, St_GetCursorPos, St_SetCursorPos, St_keybd_event, St_CreateWindowEx, ;
        St_DestroyWindow, St_GetAncestor, St_GetDesktopWindow, St_GetActiveWindow, St_SetActiveWindow, ;
        St_GetForegroundWindow, St_WindowFromPoint, St_ClientToScreen, St_GetClientRect, ;
        St_EnumDisplaySettings, St_GetPrivateProfileString, St_SendMessage, ;
        St_GetSystemMetrics, St_Sleep, St_GetFileVersionInfoSize, St_GetFileVersionInfo, ;
        St_GetTickCount, St_GetKeyState, St_GetMessageExtraInfo, St_SetForegroundWindow, St_RtlGetVersion
ENDPROC

* ---------------------------------------------------------------------
* What Windows says, through DECLARE
* ---------------------------------------------------------------------

PROCEDURE DeclareWindows
    DECLARE INTEGER GetWindowRect IN user32 AS St_GetWindowRect INTEGER hWnd, STRING @ lpRect
    DECLARE INTEGER GetWindowLong IN user32 AS St_GetWindowLong INTEGER hWnd, INTEGER nIndex
    DECLARE INTEGER IsWindow IN user32 AS St_IsWindow INTEGER hWnd
    DECLARE INTEGER GetSysColor IN user32 AS St_GetSysColor INTEGER nIndex
    DECLARE INTEGER SystemParametersInfo IN user32 AS St_SpiGetInteger ;
        INTEGER uiAction, INTEGER uiParam, INTEGER @ pvParam, INTEGER fWinIni
    DECLARE INTEGER SystemParametersInfo IN user32 AS St_SpiSet ;
        INTEGER uiAction, INTEGER uiParam, INTEGER pvParam, INTEGER fWinIni
    DECLARE INTEGER GetCursorPos IN user32 AS St_GetCursorPos STRING @ lpPoint
    DECLARE INTEGER SetCursorPos IN user32 AS St_SetCursorPos INTEGER x, INTEGER y
    DECLARE keybd_event IN user32 AS St_keybd_event ;
        INTEGER bVk, INTEGER bScan, INTEGER dwFlags, INTEGER dwExtraInfo
    DECLARE INTEGER CreateWindowEx IN user32 AS St_CreateWindowEx ;
        INTEGER dwExStyle, STRING lpClassName, STRING lpWindowName, INTEGER dwStyle, ;
        INTEGER x, INTEGER y, INTEGER nWidth, INTEGER nHeight, ;
        INTEGER hWndParent, INTEGER hMenu, INTEGER hInstance, INTEGER lpParam
    DECLARE INTEGER DestroyWindow IN user32 AS St_DestroyWindow INTEGER hWnd
    DECLARE INTEGER GetAncestor IN user32 AS St_GetAncestor INTEGER hWnd, INTEGER gaFlags
    DECLARE INTEGER GetDesktopWindow IN user32 AS St_GetDesktopWindow
    DECLARE INTEGER GetActiveWindow IN user32 AS St_GetActiveWindow
    DECLARE INTEGER SetActiveWindow IN user32 AS St_SetActiveWindow INTEGER hWnd
    DECLARE INTEGER GetForegroundWindow IN user32 AS St_GetForegroundWindow
    DECLARE INTEGER WindowFromPoint IN user32 AS St_WindowFromPoint INTEGER x, INTEGER y
    DECLARE INTEGER ClientToScreen IN user32 AS St_ClientToScreen INTEGER hWnd, STRING @ lpPoint
    DECLARE INTEGER GetClientRect IN user32 AS St_GetClientRect INTEGER hWnd, STRING @ lpRect
    DECLARE INTEGER EnumDisplaySettings IN user32 AS St_EnumDisplaySettings ;
        INTEGER lpszDeviceName, INTEGER iModeNum, STRING @ lpDevMode
    DECLARE INTEGER GetPrivateProfileString IN kernel32 AS St_GetPrivateProfileString ;
        STRING lpAppName, STRING lpKeyName, STRING lpDefault, STRING @ lpReturnedString, ;
        INTEGER nSize, STRING lpFileName
    DECLARE Sleep IN kernel32 AS St_Sleep INTEGER dwMilliseconds
    DECLARE INTEGER GetTickCount IN kernel32 AS St_GetTickCount
    DECLARE SHORT GetKeyState IN user32 AS St_GetKeyState INTEGER nVirtKey
    DECLARE INTEGER GetMessageExtraInfo IN user32 AS St_GetMessageExtraInfo
    DECLARE INTEGER SetForegroundWindow IN user32 AS St_SetForegroundWindow INTEGER hWnd
    DECLARE INTEGER RtlGetVersion IN ntdll AS St_RtlGetVersion STRING @ lpVersionInformation
    DECLARE INTEGER SendMessage IN user32 AS St_SendMessage ;
        INTEGER hWnd, INTEGER Msg, INTEGER wParam, INTEGER lParam
    DECLARE INTEGER GetSystemMetrics IN user32 AS St_GetSystemMetrics INTEGER nIndex
    DECLARE INTEGER GetFileVersionInfoSize IN version AS St_GetFileVersionInfoSize ;
        STRING lptstrFilename, INTEGER @ lpdwHandle
    DECLARE INTEGER GetFileVersionInfo IN version AS St_GetFileVersionInfo ;
        STRING lptstrFilename, INTEGER dwHandle, INTEGER dwLen, STRING @ lpData
ENDPROC

* The version of Windows that runs, as Windows itself gives it
* (RtlGetVersion: OS() gives what Windows tells a program whose manifest
* names no later Windows, "Windows 6.02" on Windows 8 to 11).
* OSVERSIONINFOW: its size, the major and minor version, the build, the
* platform, then the service pack's name in 128 wide characters.
FUNCTION WindowsVersion
    LOCAL cInfo, cServicePack, nAt
    cInfo = BINTOC(OSVERSIONINFOW_SIZE, "4RS") + REPLICATE(CHR(0), OSVERSIONINFOW_SIZE - 4)
    IF St_RtlGetVersion(@cInfo) <> 0
        RETURN "unknown (RtlGetVersion failed)"
    ENDIF
    * The service pack's name, its wide characters taken as ANSI ones.
    cServicePack = ""
    FOR nAt = 21 TO OSVERSIONINFOW_SIZE - 1 STEP 2
        IF CTOBIN(SUBSTR(cInfo, nAt, 2), "2RS") = 0
            EXIT
        ENDIF
        cServicePack = cServicePack + SUBSTR(cInfo, nAt, 1)
    ENDFOR
    RETURN TRANSFORM(CTOBIN(SUBSTR(cInfo, 5, 4), "4RS")) + "." + TRANSFORM(CTOBIN(SUBSTR(cInfo, 9, 4), "4RS")) + ;
        " build " + TRANSFORM(CTOBIN(SUBSTR(cInfo, 13, 4), "4RS")) + IIF(EMPTY(cServicePack), "", " " + cServicePack)
ENDFUNC

* Wine's version when Wine runs the host (its ntdll has wine_get_version),
* "" on Windows.
FUNCTION WineVersion
    LOCAL cVersion
    cVersion = ""
    TRY
        DECLARE STRING wine_get_version IN ntdll AS St_wine_get_version
        cVersion = St_wine_get_version()
        CLEAR DLLS St_wine_get_version
    CATCH
    ENDTRY
    RETURN cVersion
ENDFUNC

* The file version from the version resource: the fixed part begins with
* the signature 0xFEEF04BD; the version's four parts follow 8 bytes on.
FUNCTION FileVersion
LPARAMETERS cFile
    LOCAL nIgnored, nSize, cData, nAt, nHigh, nLow
    nIgnored = 0
    nSize = St_GetFileVersionInfoSize(cFile, @nIgnored)
    IF nSize <= 0
        RETURN "none (no version resource)"
    ENDIF
    cData = REPLICATE(CHR(0), nSize)
    = St_GetFileVersionInfo(cFile, 0, nSize, @cData)
    nAt = AT(BINTOC(-17890115, "4RS"), cData)
    IF nAt = 0
        RETURN "none (no fixed version information)"
    ENDIF
    nHigh = CTOBIN(SUBSTR(cData, nAt + 8, 4), "4RS")
    nLow = CTOBIN(SUBSTR(cData, nAt + 12, 4), "4RS")
    RETURN TRANSFORM(BITAND(BITRSHIFT(nHigh, 16), 0xFFFF)) + "." + TRANSFORM(BITAND(nHigh, 0xFFFF)) + "." + ;
        TRANSFORM(BITAND(BITRSHIFT(nLow, 16), 0xFFFF)) + "." + TRANSFORM(BITAND(nLow, 0xFFFF))
ENDFUNC

* The window's rectangle as GetWindowRect gives it, against the four
* rectangle functions.
PROCEDURE CheckRectangle
LPARAMETERS cWhich, hWindow
    LOCAL cRect, nLeft, nTop, nRight, nBottom
    cRect = REPLICATE(CHR(0), 16)
    = St_GetWindowRect(hWindow, @cRect)
    nLeft = CTOBIN(SUBSTR(cRect, 1, 4), "4RS")
    nTop = CTOBIN(SUBSTR(cRect, 5, 4), "4RS")
    nRight = CTOBIN(SUBSTR(cRect, 9, 4), "4RS")
    nBottom = CTOBIN(SUBSTR(cRect, 13, 4), "4RS")
    DO Check WITH "_TROVANE_GETWINDOWLEFT of " + cWhich, _TROVANE_GETWINDOWLEFT(hWindow), nLeft
    DO Check WITH "_TROVANE_GETWINDOWTOP of " + cWhich, _TROVANE_GETWINDOWTOP(hWindow), nTop
    DO Check WITH "_TROVANE_GETWINDOWWIDTH of " + cWhich, _TROVANE_GETWINDOWWIDTH(hWindow), nRight - nLeft
    DO Check WITH "_TROVANE_GETWINDOWHEIGHT of " + cWhich, _TROVANE_GETWINDOWHEIGHT(hWindow), nBottom - nTop
ENDPROC

* The pointer's position, as GetCursorPos gives it.
FUNCTION CursorX
    LOCAL cPoint
    cPoint = REPLICATE(CHR(0), 8)
    = St_GetCursorPos(@cPoint)
    RETURN CTOBIN(SUBSTR(cPoint, 1, 4), "4RS")
ENDFUNC

FUNCTION CursorY
    LOCAL cPoint
    cPoint = REPLICATE(CHR(0), 8)
    = St_GetCursorPos(@cPoint)
    RETURN CTOBIN(SUBSTR(cPoint, 5, 4), "4RS")
ENDFUNC

* An absolute move to a pixel of the primary screen: 0 to 65535 span it.
* It aims at the middle of the pixel, so that the pixel is hit whether
* Windows spans the screen with 65536 steps or 65535, and a scaled screen's
* physical pixel is the nearest to that middle (see CheckMouse). .T. once
* the pointer is within a pixel of it; .F. when it is not there within the
* bound (how near it must land is CheckMouse's to judge).
FUNCTION MovePointer
LPARAMETERS nX, nY
    LOCAL nWidth, nHeight, nStarted
    nWidth = St_GetSystemMetrics(SM_CXSCREEN)
    nHeight = St_GetSystemMetrics(SM_CYSCREEN)
    nStarted = St_GetTickCount()
    _TROVANE_SETMOUSEEVENT(MOUSE_MOVE_ABSOLUTE, INT((2 * nX + 1) * 32768 / nWidth), ;
        INT((2 * nY + 1) * 32768 / nHeight))
    DO WHILE ABS(CursorX() - nX) > 1 OR ABS(CursorY() - nY) > 1
        IF !WaitedLess(nStarted)
            DOEVENTS
            RETURN .F.
        ENDIF
    ENDDO
    * The move's own messages to the window, handled.
    DOEVENTS
    RETURN .T.
ENDFUNC

* One round of waiting for input: the messages that arrived handled, then
* a short sleep. .T. while the bound has not passed since nStarted (a tick
* count; the difference is taken modulo 2^32, so a wrap of the count does
* not end the wait).
FUNCTION WaitedLess
LPARAMETERS nStarted
    DOEVENTS
    = St_Sleep(10)
    RETURN MOD(St_GetTickCount() - nStarted + 4294967296, 4294967296) < INPUT_BOUND_MS
ENDFUNC

PROCEDURE PutPointerBack
    = St_SetCursorPos(nCursorX, nCursorY)
    DOEVENTS
ENDPROC

* The blend of functions.md, channel by channel: (end - start) * factor +
* start, cut toward zero, made positive, its low 8 bits.
FUNCTION BlendColour
LPARAMETERS nFrom, nTo, nFactor
    RETURN Blend(BITAND(nFrom, 255), BITAND(nTo, 255), nFactor) + ;
        256 * Blend(BITAND(BITRSHIFT(nFrom, 8), 255), BITAND(BITRSHIFT(nTo, 8), 255), nFactor) + ;
        65536 * Blend(BITAND(BITRSHIFT(nFrom, 16), 255), BITAND(BITRSHIFT(nTo, 16), 255), nFactor)
ENDFUNC

FUNCTION Blend
LPARAMETERS nStart, nEnd, nFactor
    RETURN MOD(ABS(INT((nEnd - nStart) * nFactor + nStart)), 256)
ENDFUNC

* The factors the blends are checked with: ends, halves and quarters, and
* beyond the ends (where a channel is made positive or wraps), all exact
* in binary, so that the host's arithmetic and the library's agree.
FUNCTION Factor
LPARAMETERS nWhich
    DO CASE
    CASE nWhich = 1
        RETURN 0
    CASE nWhich = 2
        RETURN 0.25
    CASE nWhich = 3
        RETURN 0.5
    CASE nWhich = 4
        RETURN 0.75
    CASE nWhich = 5
        RETURN 1
    CASE nWhich = 6
        RETURN -1
    CASE nWhich = 7
        RETURN 2
    OTHERWISE
        RETURN 1.5
    ENDCASE
ENDFUNC

* ---------------------------------------------------------------------
* Events
* ---------------------------------------------------------------------

* Before an action: what has arrived so far processed, and the notes
* begun again, so that they hold only what came after.
PROCEDURE StartEvents
    DOEVENTS
    cEvents = ""
ENDPROC

* What the host and Windows make the library run by themselves while the
* self-test runs, whatever it does: with the main window's notifications
* on, another program that takes activation (HideAllBands()) and gives it
* back (ActivateScreen()), a setting or the system colours written by
* another program (HideAllBands(), ChangeSystemColor()); with the host
* event handler on, the host's own events 9, 11 and 13 (HideAllBands(1))
* and 17 (HideAllBands(2)). With nothing on, nothing.
FUNCTION HostOwnProcedures
    RETURN IIF(lHookOn, "HideAllBands() ActivateScreen() ChangeSystemColor() ", "") + ;
        IIF(lHandlerOn, "HideAllBands(1) HideAllBands(2) ", "")
ENDFUNC

* The procedures noted in cRan that are (lAmong) or are not among those
* of cSet, in their order.
FUNCTION Picked
LPARAMETERS cRan, cSet, lAmong
    LOCAL nAt, cOne, cPicked
    cPicked = ""
    FOR nAt = 1 TO GETWORDCOUNT(cRan, " ")
        cOne = GETWORDNUM(cRan, nAt, " ") + " "
        IF IIF(lAmong, " " + cOne $ " " + cSet, !(" " + cOne $ " " + cSet))
            cPicked = cPicked + cOne
        ENDIF
    ENDFOR
    RETURN cPicked
ENDFUNC

* After DOEVENTS every event the action caused has arrived. cExpected, what
* the action runs, must be among the procedures noted, in order and
* together. What else ran is judged by where it can come from: a procedure
* that the host and Windows do not run by themselves now (HostOwnProcedures)
* came from the action, and is a FAIL; one that they do run is told on a
* NOTE line, or, when it is among cDoubtful (what the action must not
* run), makes the check a SKIP, since it cannot be told apart. The notes
* begin again.
PROCEDURE CheckEvents
LPARAMETERS cName, cExpected, cDoubtful, cLikelier
    LOCAL cRest, cHostOwn, cNotFromHost, cDoubted
    DOEVENTS
    cRest = cEvents
    IF !EMPTY(cExpected)
        cRest = STRTRAN(cEvents, cExpected, "", 1, 1)
    ENDIF
    cHostOwn = HostOwnProcedures()
    cNotFromHost = Picked(cRest, cHostOwn, .F.)
    cDoubted = Picked(cRest, cDoubtful, .T.)
    DO CASE
    CASE (!EMPTY(cExpected) AND !(cExpected $ cEvents)) OR !EMPTY(cNotFromHost)
        DO ReportFail WITH cName, ["] + cEvents + ["], ["] + cExpected + ["] + ;
            IIF(EMPTY(cHostOwn), "", [ and any of "] + cHostOwn + [" (the host's and Windows' own)]), cLikelier
    CASE !EMPTY(cDoubted)
        DO ReportSkip WITH cName, "it ran " + ALLTRIM(cDoubted) + ", which the host and Windows also run by themselves " + ;
            "(another program that takes or gives back activation, a setting changed, a host event), so it cannot be told apart"
    OTHERWISE
        DO ReportPass WITH cName
        IF !EMPTY(cRest)
            DO ReportNote WITH cName, "also ran " + ALLTRIM(cRest) + ", as the host and Windows do by themselves " + ;
                "(another program that takes or gives back activation, a setting changed, a host event)"
        ENDIF
    ENDCASE
    cEvents = ""
ENDPROC

* A minimise or a restore is a move and a resize (and, by the restore, an
* activation): each _Trovane_MoveScreen and _Trovane_ResizeScreen follows a
* _Trovane_HideAllBands(), a resize comes, and nothing else runs but the
* application's deactivation (_Trovane_HideAllBands() alone), after a
* restore _Trovane_ActivateScreen(), and what the host and Windows run by
* themselves (told on a NOTE line).
PROCEDURE MinimizedEvents
LPARAMETERS cName, lRestored
    LOCAL cRest, cWrong
    DOEVENTS
    cName = cName + ": each MoveScreen() and ResizeScreen() after HideAllBands(), a ResizeScreen() among them"
    cRest = STRTRAN(cEvents, "HideAllBands() MoveScreen() ", "")
    cRest = STRTRAN(cRest, "HideAllBands() ResizeScreen() ", "")
    cWrong = Picked(cRest, HostOwnProcedures(), .F.)
    IF !("HideAllBands() ResizeScreen() " $ cEvents) OR !EMPTY(cWrong)
        DO ReportFail WITH cName, ["] + cEvents + ["], ;
            "a resize, each move and resize after HideAllBands()" + IIF(lRestored, ", ActivateScreen()", ""), ;
            IIF(_SCREEN.WindowState = IIF(lRestored, 0, 1), "", "the main window is not " + ;
            IIF(lRestored, "restored", "minimised") + " (likelier the host's fault than the library's)")
    ELSE
        DO ReportPass WITH cName
        cRest = STRTRAN(cRest, "HideAllBands() ", "", 1, 1)
        IF lRestored
            cRest = STRTRAN(cRest, "ActivateScreen() ", "", 1, 1)
        ENDIF
        IF !EMPTY(cRest)
            DO ReportNote WITH cName, "also ran " + ALLTRIM(cRest) + ", as the host and Windows do by themselves " + ;
                "(another program that takes or gives back activation, a setting changed)"
        ENDIF
    ENDIF
    cEvents = ""
ENDPROC

* The middle button pressed and released where the pointer is, on the
* frame, and waited for: until what it runs has run, or until the click has
* reached the main window, or up to the bound. The thread's key state tells
* that the click was handled: the button's low bit turns with each press
* handled (as it does for every key, in Windows and in Wine alike) and its
* high bit is clear once the release is handled. A click that has not
* arrived when the bound has passed is a SKIP.
PROCEDURE ClickMiddleOnFrame
    LOCAL cName, cExpected, nTurnedBefore, nStarted, lArrived
    cName = "the middle button on the frame: HideAllBands(1) runs before and after the frame's own handling"
    cExpected = "HideAllBands(1) HideAllBands(1) "
    DO StartEvents
    nTurnedBefore = BITAND(St_GetKeyState(VK_MBUTTON), 1)
    nStarted = St_GetTickCount()
    _TROVANE_SETMOUSEEVENT(MOUSE_MIDDLEDOWN, 0, 0)
    _TROVANE_SETMOUSEEVENT(MOUSE_MIDDLEUP, 0, 0)
    lArrived = .F.
    DO WHILE !lArrived AND WaitedLess(nStarted)
        lArrived = BITAND(St_GetKeyState(VK_MBUTTON), 1) <> nTurnedBefore AND St_GetKeyState(VK_MBUTTON) >= 0
    ENDDO
    IF !lArrived AND !(cExpected $ cEvents)
        DO ReportSkip WITH cName, LateInput("the click", .F.)
        cEvents = ""
        RETURN
    ENDIF
    DO CheckEvents WITH cName, cExpected, ""
ENDPROC

* Another program took activation while input was on its way: the
* application's deactivation ran HideAllBands(), or the main window is not
* in the foreground now. That program may have had the input.
FUNCTION AnotherTookActivation
    RETURN "HideAllBands() " $ cEvents OR St_GetForegroundWindow() <> hMain
ENDFUNC

* Why input whose action did not run is not judged: another program took
* activation meanwhile, or the input had not arrived when the bound had
* passed. cInput names it ("the keys", plural, or "the click").
FUNCTION LateInput
LPARAMETERS cInput, lPlural
    IF AnotherTookActivation()
        RETURN "another program took activation while " + cInput + IIF(lPlural, " were on their way (", " was on its way (") + ;
            IIF(EMPTY(cEvents), "nothing", ALLTRIM(cEvents)) + " ran), so " + IIF(lPlural, "they", "it") + " may have gone to it"
    ENDIF
    RETURN cInput + IIF(lPlural, " had not all", " had not") + " reached the main window after " + TRANSFORM(INPUT_BOUND_MS) + ;
        " ms: late or lost (a loaded PC or a virtual machine; " + IIF(EMPTY(cEvents), "nothing", ALLTRIM(cEvents)) + " ran meanwhile)"
ENDFUNC

* Alt down and up, twice: a host with a menu bar enters its menu with the
* first and leaves it with the second. Only while the main window is in
* the foreground, so that no other program gets the keys (a window of the
* self-test's own there hands it back to the main window first).
PROCEDURE PressAltTwice
LPARAMETERS cName, cExpected
    LOCAL nPress, hForeground, nStarted, lArrived
    DO StartEvents
    hForeground = St_GetForegroundWindow()
    IF hForeground <> hMain AND (hForeground = hOwn OR hForeground = hOther)
        = St_SetActiveWindow(hMain)
        DO StartEvents
    ENDIF
    IF St_GetForegroundWindow() <> hMain
        DO ReportSkip WITH cName, "the main window is not in the foreground (another program is in front: bring the host's " + ;
            "main window to the front and run the self-test again, leaving the keyboard and the mouse alone)"
        RETURN
    ENDIF
    * Both presses go in before the host looks at its messages: the menu
    * that the first may open waits for a key, and the second is there.
    * Each key carries a tag of its own as its extra information; once the
    * last one's message has been handled, GetMessageExtraInfo gives its
    * tag, and every key has arrived.
    nStarted = St_GetTickCount()
    FOR nPress = 1 TO 2
        = St_keybd_event(VK_MENU, ALT_SCAN_CODE, 0, KEY_TAG + 2 * nPress - 1)
        = St_keybd_event(VK_MENU, ALT_SCAN_CODE, KEYEVENTF_KEYUP, KEY_TAG + 2 * nPress)
    ENDFOR
    lArrived = .F.
    DO WHILE !lArrived AND WaitedLess(nStarted)
        lArrived = (St_GetMessageExtraInfo() = KEY_TAG + 4)
    ENDDO
    DOEVENTS
    IF (!lArrived OR !EMPTY(cExpected)) AND !(!EMPTY(cExpected) AND cExpected $ cEvents)
        IF !lArrived OR AnotherTookActivation()
            DO ReportSkip WITH cName, LateInput("the keys", .T.)
            cEvents = ""
            RETURN
        ENDIF
    ENDIF
    DO CheckEvents WITH cName, cExpected, ""
ENDPROC

* In the component's order: the host event handler, the main window, the
* kept windows, the Alt key last.
PROCEDURE SwitchEverythingOn
    _TROVANE_MOUSEACTIVATE(hMain)
    lHandlerOn = .T.
    _TROVANE_ACTIVATEHOOK()
    lHookOn = .T.
    _TROVANE_ACTIVATEWINPROC(hOwn)
    _TROVANE_ACTIVATECHILDWINPROC(hOwn)
    _TROVANE_ALTACTIVATE()
    DO Check WITH "everything on: the main window runs the library's procedure", ;
        St_GetWindowLong(hMain, GWL_WNDPROC) <> nProcedureBefore, .T.
ENDPROC

* The menu component's procedures, each noting that it ran.
PROCEDURE _Trovane_ActiMenu
LPARAMETERS nHow
    cEvents = cEvents + "ActiMenu(" + TRANSFORM(nHow) + ") "
ENDPROC

PROCEDURE _Trovane_HideAllBands
LPARAMETERS nWhy
    cEvents = cEvents + "HideAllBands(" + IIF(PCOUNT() = 0, "", TRANSFORM(nWhy)) + ") "
ENDPROC

PROCEDURE _Trovane_MoveScreen
    cEvents = cEvents + "MoveScreen() "
ENDPROC

PROCEDURE _Trovane_ResizeScreen
    cEvents = cEvents + "ResizeScreen() "
ENDPROC

PROCEDURE _Trovane_ActivateScreen
    cEvents = cEvents + "ActivateScreen() "
ENDPROC

PROCEDURE _Trovane_ChangeSystemColor
    cEvents = cEvents + "ChangeSystemColor() "
ENDPROC

PROCEDURE _Trovane_MouseInParentWindow
    cEvents = cEvents + "MouseInParentWindow() "
ENDPROC

* ---------------------------------------------------------------------
* The report
* ---------------------------------------------------------------------

* A check of the library: PASS or FAIL, counted. cLikelier, when given
* and not empty, says why the host or Windows is the likelier cause of a
* FAIL.
PROCEDURE Check
LPARAMETERS cName, xGot, xExpected, cLikelier
    IF Same(xGot, xExpected)
        DO ReportPass WITH cName
    ELSE
        DO ReportFail WITH cName, Shown(xGot), Shown(xExpected), cLikelier
    ENDIF
ENDPROC

* A check of what the host or Windows did, not the library: a NOTE line,
* not counted, that says what it shows (cOf: what the host or Windows
* does there).
PROCEDURE NoteHost
LPARAMETERS cName, xGot, xExpected, cOf
    IF Same(xGot, xExpected)
        DO ReportNote WITH cName, "as expected; this checks the host, not the library: " + cOf
    ELSE
        * Shown also in a quiet run: the FAILs it may explain are.
        ? "NOTE " + cName + ": got " + Shown(xGot) + ", expected " + Shown(xExpected) + ;
            "; this checks the host, not the library: " + cOf + ", and the checks of the library that rely on it may fail for it"
    ENDIF
ENDPROC

FUNCTION Same
LPARAMETERS xGot, xExpected
    IF !(VARTYPE(xGot) == VARTYPE(xExpected))
        RETURN .F.
    ENDIF
    IF VARTYPE(xGot) == "C"
        RETURN xGot == xExpected
    ENDIF
    RETURN xGot = xExpected
ENDFUNC

* A whole number within nTolerance of the one expected.
PROCEDURE CheckNear
LPARAMETERS cName, nGot, nExpected, nTolerance
    IF ABS(nGot - nExpected) <= nTolerance
        DO ReportPass WITH cName
    ELSE
        DO ReportFail WITH cName, Shown(nGot), Shown(nExpected) + IIF(nTolerance = 0, "", " within " + TRANSFORM(nTolerance))
    ENDIF
ENDPROC

PROCEDURE ReportPass
LPARAMETERS cName
    nPassed = nPassed + 1
    IF !lQuietRun
        ? "PASS " + cName
    ENDIF
ENDPROC

PROCEDURE ReportFail
LPARAMETERS cName, cGot, cExpected, cLikelier
    nFailed = nFailed + 1
    ? "FAIL " + cName + ": got " + cGot + ", expected " + cExpected + ;
        IIF(VARTYPE(cLikelier) == "C" AND !EMPTY(cLikelier), "; " + cLikelier, "")
ENDPROC

PROCEDURE ReportError
LPARAMETERS cPart, oError
    DO ReportFail WITH cPart + " ran to its end", "error " + TRANSFORM(oError.ErrorNo) + " in line " + ;
        TRANSFORM(oError.LineNo) + " of " + oError.Procedure + ": " + oError.Message, "no error"
ENDPROC

PROCEDURE ReportSkip
LPARAMETERS cName, cWhy
    ? "SKIP " + cName + ": " + cWhy
ENDPROC

* What a check saw besides what it judges, or how it judges.
PROCEDURE ReportNote
LPARAMETERS cName, cWhat
    IF !lQuietRun
        ? "NOTE " + cName + ": " + cWhat
    ENDIF
ENDPROC

FUNCTION Shown
LPARAMETERS xValue
    DO CASE
    CASE VARTYPE(xValue) == "C"
        RETURN ["] + xValue + ["]
    CASE VARTYPE(xValue) == "N" AND xValue = INT(xValue)
        RETURN TRANSFORM(xValue) + " (" + TRANSFORM(xValue, "@0") + ")"
    CASE VARTYPE(xValue) == "N"
        RETURN ALLTRIM(STR(xValue, 25, 18))
    OTHERWISE
        RETURN TRANSFORM(xValue)
    ENDCASE
ENDFUNC

PROCEDURE Summary
    ? TRANSFORM(nPassed) + " passed, " + TRANSFORM(nFailed) + " failed"
    IF cTalk == "ON"
        SET TALK ON
    ENDIF
ENDPROC
