* exit: 1
* The truths of loading: SET LIBRARY takes a full path as it stands and a
* relative one from the current folder, then the folders of SET PATH, and
* never falls back to the file beside fllhost.exe; LIST FUNCTIONS names
* each library by its full path. A command of the library that names no
* procedure is error 1, as in the host. Numbers become text rounded half
* away from zero.
SET LIBRARY TO C:\nowhere\Trovane.fll
SET LIBRARY TO Trovane
LIST FUNCTIONS
SET PATH TO (HOME())
SET LIBRARY TO Probe
? SET("LIBRARY") == UPPER(HOME() + "Probe.fll")
LIST FUNCTIONS
? _PROBE_COMMAND("NoSuchProcedure(1)")
? "the script goes on"
? STR(2.5), STR(12.5), STR(-2.5), STR(0.125, 5, 2), STR(1.005, 5, 2), STR(99.95, 4, 1)
? 1 / 8, -1 / 8, 5 / 2 * 1, TRANSFORM(1 / 8), TRANSFORM(0.5 / 4)

PROCEDURE Probe_Unloaded
ENDPROC
