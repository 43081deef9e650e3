* SET DEFAULT TO makes a folder the current one: CURDIR(), SYS(5) +
* SYS(2003), SET("DEFAULT") and relative file names follow it, files beside
* the script are still found, and SET DEFAULT TO alone goes back to the
* folder fllhost started in, also when _VFP.DefaultFilePath changed the
* folder first. A folder that is not there is error 202.
lcStart = SYS(5) + SYS(2003)
? "starts in the test's folder:", RIGHT(CURDIR(), 9) == "\fllhost\"
_VFP.DefaultFilePath = "probe"
SET DEFAULT TO
? "back from _VFP.DefaultFilePath's folder:", SYS(5) + SYS(2003) == lcStart
SET DEFAULT TO probe
? "CURDIR():", RIGHT(CURDIR(), 15)
? "SYS(5) + SYS(2003) follows:", SYS(5) + SYS(2003) == lcStart + "\probe"
? "SET('DEFAULT') is the drive:", SET("DEFAULT") == SYS(5)
? "a relative name is read from there:", FILE("probe.def"), FILE("clear_release.prg")
SET PROCEDURE TO fixtures/set_default_procedures
? "a file beside the script is still found:", FromBeside()
SET DEFAULT TO ..
? "SET DEFAULT TO ..:", SYS(5) + SYS(2003) == lcStart
SET DEFAULT TO (lcStart + "\probe")
? "SET DEFAULT TO (expression):", RIGHT(CURDIR(), 7)
SET DEFAULT TO
? "SET DEFAULT TO alone goes back:", SYS(5) + SYS(2003) == lcStart
TRY
    SET DEFAULT TO no_such_folder
CATCH TO oEx
    ? "a folder that is not there:", oEx.ErrorNo, oEx.Message
ENDTRY
? "still in:", SYS(5) + SYS(2003) == lcStart
