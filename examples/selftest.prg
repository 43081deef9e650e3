* selftest.prg: a stand-in for the self-test, which is written on another
* branch; it only shows that the library loads and answers.
nPassed = 0
nFailed = 0
IF _TROVANE_GETWINDOWWIDTH(_TROVANE_GETMAINHWND()) > 0
    ? "PASS library"
    nPassed = nPassed + 1
ELSE
    ? "FAIL library: no main window width"
    nFailed = nFailed + 1
ENDIF
? LTRIM(STR(nPassed)) + " passed, " + LTRIM(STR(nFailed)) + " failed"
