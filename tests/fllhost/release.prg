* exit: 1
* SET LIBRARY loads (ADDITIVE keeps the others), LIST FUNCTIONS shows the
* tables, RELEASE LIBRARY runs the unload row and frees the library, and
* the libraries left loaded are released when the script ends.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
LIST FUNCTIONS
SET LIBRARY TO Probe.fll ADDITIVE
SET LIBRARY TO Trovane ADDITIVE
? _PROBE_INT(1, 10), _TROVANE_GETWINDOWWIDTH(_TROVANE_GETMAINHWND())
RELEASE LIBRARY Probe
? "after the release"
? _PROBE_INT(1, 10)
SET LIBRARY TO Probe
? "Probe alone again:", _PROBE_INT(2, 10)
? _TROVANE_GETMAINHWND()
SET LIBRARY TO
LIST FUNCTIONS
SET LIBRARY TO Probe ADDITIVE
? "the script ends with Probe loaded"

PROCEDURE Probe_Unloaded
    ? "Probe's unload row ran"
ENDPROC
