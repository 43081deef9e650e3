* options: --log
* exit: 1
* With --log every request between the host and the library is printed
* as it happens, nested commands and calls included.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
? _PROBE_INT(42, 10)
? _PROBE_COMMAND("Inner()")
? _PROBE_TEXT("abc")

PROCEDURE Inner
    ? "Inner calls back:", _PROBE_LOGICAL(1)
    x = _PROBE_COMMAND("? nUndefined")
    x = _PROBE_COMMAND("nUndefined")
ENDPROC
