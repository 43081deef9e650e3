* exit: 1
* DECLARE ... IN calls the real functions of other DLLs through their
* stdcall entries: what USER32 says of the stand-in's main window matches
* what Trovane.fll says; numbers and texts by value and by reference (@);
* results of each type; WIN32API; the entry with A; aliases; a library
* named in quotes; CLEAR DLLS;
* and the host's errors for a library or an entry that is not there.
* BINTOC and CTOBIN read the records that the functions fill.
hMain = _TROVANE_GETMAINHWND()

? "A RECT filled through STRING @, read with CTOBIN"
DECLARE INTEGER GetWindowRect IN user32 INTEGER hWnd, STRING @ lpRect
cRect = REPLICATE(CHR(0), 16)
? GetWindowRect(hMain, @cRect), LEN(cRect)
? CTOBIN(SUBSTR(cRect, 1, 4), "4RS"), CTOBIN(SUBSTR(cRect, 5, 4), "4RS"), ;
    CTOBIN(SUBSTR(cRect, 9, 4), "4RS"), CTOBIN(SUBSTR(cRect, 13, 4), "4RS")
? CTOBIN(SUBSTR(cRect, 1, 4), "4RS") = _TROVANE_GETWINDOWLEFT(hMain), ;
    CTOBIN(SUBSTR(cRect, 9, 4), "4RS") - CTOBIN(SUBSTR(cRect, 1, 4), "4RS") = _TROVANE_GETWINDOWWIDTH(hMain)

? "INTEGER by value and by reference, abbreviated types, the entry with A"
DECLARE INTE GetSysColor IN user32 INTE nIndex
? GetSysColor(5) = _TROVANE_GETGRADCOLOR(1), GetSysColor(13) = _TROVANE_GETGRADCOLOR(0)
DECLARE INTEGER SystemParametersInfo IN user32 AS SpiGetInteger ;
    INTEGER uiAction, INTEGER uiParam, INTEGER @ pvParam, INTEGER fWinIni
nDelay = -1
? SpiGetInteger(106, 0, @nDelay, 0), nDelay, nDelay * 0.001 = ROUND(_TROVANE_GETSYSTEMINFO(), 3)
DECLARE LONG GetWindowLong IN user32 INTEGER hWnd, INTEGER nIndex
DECLARE INTEGER IsWindow IN user32 INTEGER hWnd
? IsWindow(hMain), IsWindow(0), GetWindowLong(hMain, -20) <> 0

? "SHORT, STRING results and STRING @ written in place, DOUBLE (cdecl)"
DECLARE SHORT GetKeyState IN user32 INTEGER nVirtKey
? GetKeyState(0x91)
DECLARE STRING CharUpper IN user32 STRING @ lpsz
cText = "trovane"
? CharUpper(@cText), cText
DECLARE INTEGER wsprintf IN user32 STRING @ lpOut, STRING lpFmt, INTEGER n
cOut = SPACE(20)
? wsprintf(@cOut, "%d pixels", 640), LEFT(cOut, AT(CHR(0), cOut) - 1)
DECLARE DOUBLE pow IN msvcrt DOUBLE x, DOUBLE y
? pow(2, 10), pow(2, 0.5)

? "WIN32API, an alias in place of a built-in function, a second declaration"
DECLARE INTEGER GetCurrentThreadId IN WIN32API
? GetCurrentThreadId() > 0
DECLARE INTEGER lstrlen IN kernel32 AS Len STRING
? LEN("four" + CHR(0) + "more")
DECLARE INTEGER GetSysColor IN user32 AS Len INTEGER
? Len(5) = _TROVANE_GETGRADCOLOR(1)

? "CLEAR DLLS of one alias, then of all"
CLEAR DLLS Len
? LEN("four" + CHR(0) + "more"), IsWindow(hMain)
CLEAR DLLS
? IsWindow(hMain)

? "The host's errors"
DECLARE INTEGER GetWindowRect IN nosuch.dll INTEGER, STRING @
DECLARE INTEGER getwindowrect IN user32 INTEGER, STRING @
DECLARE INTEGER NoSuchFunction IN WIN32API
DECLARE INTEGER IsWindow IN user32 INTEGER hWnd
? IsWindow("main")
? IsWindow()
? IsWindow(hMain, 1)
? IsWindow(@hMain)
? IsWindow(2^33)
DECLARE INTEGER GetWindowRect IN user32 INTEGER hWnd, STRING @ lpRect
? GetWindowRect(hMain, cRect)
? GetWindowRect(hMain, @nUnknown)

? "A declaration that does not match the function: the stack is put back"
DECLARE INTEGER IsWindow IN user32 AS IsWindowTwice INTEGER hWnd, INTEGER nExtra
? IsWindowTwice(hMain, 0)
? "goes on"

? "A DOUBLE result declared INTEGER leaves the floating-point stack as it was"
DECLARE INTEGER pow IN "msvcrt.dll" AS WrongPow DOUBLE x, DOUBLE y
FOR nRound = 1 TO 10
    = WrongPow(2, 3)
ENDFOR
DECLARE DOUBLE pow IN msvcrt DOUBLE x, DOUBLE y
? pow(2, 10), pow(3, 2) = 9

? "BINTOC and CTOBIN"
? BINTOC(0) == CHR(128) + CHR(0) + CHR(0) + CHR(0), BINTOC(1, "4RS") == CHR(1) + CHR(0) + CHR(0) + CHR(0)
? BINTOC(-2, "4RS") == CHR(254) + CHR(255) + CHR(255) + CHR(255), LEN(BINTOC(7, 2)), LEN(BINTOC(7, "1"))
? CTOBIN(BINTOC(-123456)), CTOBIN(BINTOC(-300, "2RS"), "2RS"), CTOBIN(BINTOC(-5, 1)), CTOBIN(CHR(255) + CHR(255), "RS")
? BINTOC(1) < BINTOC(2), BINTOC(-1) < BINTOC(1)
? BINTOC(40000, 2)
? CTOBIN("abc")
? BINTOC(1, "8")

? "SYS(16): the running program's file"
cProgram = SYS(16)
? SUBSTR(cProgram, RAT("\", cProgram) + 1)
ShowProgram()

? "ERASE and DELETE FILE"
cIni = ADDBS(SYS(2023)) + "trovane_dll_declarations.ini"
= _TROVANE_WRITEPRIVSTR("s", "k", "v", cIni)
? FILE(cIni)
ERASE (cIni)
? FILE(cIni)
= _TROVANE_WRITEPRIVSTR("s", "k", "v", cIni)
DELETE FILE (cIni)
? FILE(cIni)
ERASE no_such_file.ini

PROCEDURE ShowProgram
    LOCAL cWhere
    cWhere = SYS(16)
    ? LEFT(cWhere, 22), SUBSTR(cWhere, RAT("\", cWhere) + 1)
ENDPROC
