* options: --trace
* With --trace every command the library asks the host to run is printed
* before it runs, also those the script's procedures answer.
SET LIBRARY TO Probe
? _PROBE_COMMAND("Answered(1)")
? _PROBE_COMMAND("_Component_Undefined()")
RELEASE LIBRARY Probe

PROCEDURE Answered(n)
    ? "Answered runs with", n
ENDPROC
