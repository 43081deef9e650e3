* options: --stop-on-error
* exit: 1
* With --stop-on-error the first error ends the script, also when it
* happens in a procedure that a library command runs.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
? "one"
? _PROBE_COMMAND("Failing()")
? "never printed"

PROCEDURE Failing
    ? "Failing starts"
    ? _PROBE_ERROR(182)
    ? "never printed either"
ENDPROC
