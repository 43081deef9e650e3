* exit: 1
* A host error is reported with its number, line and statement, and the
* script goes on with the next statement.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
? "before"
? _PROBE_ERROR(182)
x = 1
x = _PROBE_ERROR(7)
? "x keeps", x
? nosuchvar
? _PROBE_NOPE()
? _PROBE_INT(1)
? _PROBE_INT(1, 2, 3)
? _PROBE_TEXT(5)
? _PROBE_INTEGER("5")
? "a" + 1
? 1 / 0
IF 1
ENDIF
? _PROBE_COMMAND("Failing()")
DO Missing
RELEASE LIBRARY Nothing
SET LIBRARY TO NoSuchLib ADDITIVE
* A host whose handle table is full cannot give a text its block: the
* library's own preparation of the text raises 182.
FILL HANDLE TABLE
? _PROBE_TEXT("no room")
EMPTY HANDLE TABLE
? _PROBE_TEXT("room again")
? _PROBE_COMMAND("Reload()")
? "the end"

PROCEDURE Failing
    ? "Failing starts"
    ? _PROBE_ERROR(182)
    ? "Failing goes on"
ENDPROC

* A procedure that a library command runs may not load or release
* libraries: the library that sent the command is still running.
PROCEDURE Reload
    SET LIBRARY TO Probe ADDITIVE
    RELEASE LIBRARY Probe
ENDPROC
