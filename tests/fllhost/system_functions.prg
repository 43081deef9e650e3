* exit: 1
* SYS(5), SYS(2003) and CURDIR() give the current folder as the host
* gives it, SYS(2015) names that never repeat; _VFP's properties; SYS()
* with a number fllhost leaves out, or that the host has not, names the
* numbers fllhost has.
cHere = FULLPATH("")
? SYS(5) + SYS(2003) + "\" == cHere, SYS(5) + CURDIR() == cHere
? LEN(SYS(5)), SUBSTR(SYS(5), 2), LEFT(SYS(2003), 1), RIGHT(SYS(2003), 1) <> "\", RIGHT(CURDIR(), 1)
? "SET DEFAULT TO makes the folder current: they follow it"
cTemp = SYS(2023)
SET DEFAULT TO (cTemp)
? UPPER(SYS(5) + SYS(2003)) == UPPER(cTemp), UPPER(SYS(5) + CURDIR()) == UPPER(ADDBS(cTemp))
SET DEFAULT TO (cHere)
? SYS(5) + CURDIR() == cHere
? "SYS(2015): an underscore and nine letters and digits, each later one greater"
c1 = SYS(2015)
c2 = SYS(2015)
c3 = SYS(2015)
? LEN(c1), LEFT(c1, 1), c1 < c2 AND c2 < c3, CHRTRAN(SUBSTR(c1, 2), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", "") == ""
? "SYS(16) and SYS(2023) as before"
? JUSTFNAME(SYS(16)), SYS(2023) == GETENV("TEMP") OR SYS(2023) == GETENV("TMP")

? "_VFP"
? VARTYPE(_VFP), _VFP.Version == VERSION(), _VFP.StartMode
? _VFP.ProcessID > 0, _VFP.ThreadID > 0, _VFP.ProcessID <> _VFP.ThreadID
? _VFP.Caption, _VFP.HWnd = _SCREEN.HWnd, JUSTFNAME(_VFP.FullName), _VFP.DefaultFilePath == SYS(5) + SYS(2003)
_VFP.Caption = "Another caption"
? _SCREEN.Caption
_VFP.Caption = "Trovane host"
_VFP.DefaultFilePath = cTemp
? UPPER(SYS(5) + SYS(2003)) == UPPER(cTemp), UPPER(FULLPATH("")) == UPPER(ADDBS(cTemp))
_VFP.DefaultFilePath = cHere
? FULLPATH("") == cHere

? "the failing forms"
? SYS(1)
? SYS(2000)
? SYS(7777)
? SYS(16.5)
? SYS("5")
? SYS()
? CURDIR(1)
_VFP.StartMode = 0
_VFP.ProcessID = 1
_VFP.Caption = 5
_VFP.DefaultFilePath = "Q:\no\such\folder"
? _VFP.ActiveForm
? _VFP.Quit()
* The host's other system variables are left out.
? _CLIPTEXT
? _TALLY + 1
