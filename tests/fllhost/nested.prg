* Commands that the library asks the host to run are run by the same
* exit: 1
* interpreter: a defined procedure runs with its arguments and may call the
* library again (nested); an undefined one is printed as the command the
* host was asked to run, and is error 1, with the nearest procedure's name
* when it is a slip away.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
? "command answered", _PROBE_COMMAND("Outer(3)")
? "command answered", _PROBE_COMMAND("_Component_Undefined(1)")
? "command answered", _PROBE_COMMAND("Iner('misspelt')")
? _PROBE_COMMAND("x = 5"), x
RELEASE LIBRARY Probe
? "released"

PROCEDURE Outer
LPARAMETERS n
    ? "Outer runs with", n
    ? "and calls back:", _PROBE_INT(n * 10, 10)
    ? "nested command", _PROBE_COMMAND("Inner('deep')")
    ? "Outer ends"
ENDPROC

PROCEDURE Inner(cWhere)
    ? "Inner runs", cWhere, "and calls back:", _PROBE_TEXT(UPPER(cWhere))
ENDPROC

PROCEDURE Probe_Unloaded
    ? "the unload row ran"
ENDPROC
