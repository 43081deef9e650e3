* options: --trace
* exit: 1
* With --trace every command the library asks the host to run is printed
* before it runs, with what it runs: a procedure of the script, a built-in
* or library function, nothing (no procedure of that name), or a statement.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
? _PROBE_COMMAND("Answered(1)")
? _PROBE_COMMAND("_Component_Undefined()")
? _PROBE_COMMAND("_probe_int(7, 3)")
? _PROBE_COMMAND("? 'a statement'")
RELEASE LIBRARY Probe

PROCEDURE Answered(n)
    ? "Answered runs with", n
ENDPROC
