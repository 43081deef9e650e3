* Every kind of value a library hands back, printed as the host's ? prints
* it: numbers right-aligned in the width the library gave, with its
* decimals; logicals as .T. and .F.; text as it stands.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
? _PROBE_INT(42, 10)
? _PROBE_INT(-7, 10)
? _PROBE_INT(123456, 15)
? _PROBE_INT(5, 3), _PROBE_INT(123456, 3)   && a number wider than its width keeps its digits
? _PROBE_NUMBER(0.4, 10, 5)
? _PROBE_NUMBER(0.4000000189989805, 10, 5)
? _PROBE_NUMBER(-2.5, 8, 2)
? _PROBE_NUMBER(3.75, 10, 0)
? _PROBE_LOGICAL(1), _PROBE_LOGICAL(0), _PROBE_LOGICAL(-1)
? _PROBE_TEXT("plain text"), "|" + _PROBE_TEXT("") + "|"
? _PROBE_TEXT('single'), _PROBE_TEXT([brackets]), _PROBE_TEXT("it's")
? _PROBE_NOTHING()   && a function that hands back nothing gives .T.
? _PROBE_INTEGER(7.9), _PROBE_INTEGER(-7.9)
x = _PROBE_NUMBER(1.5, 10, 2)
? x, x + 1, VARTYPE(x), VARTYPE(_PROBE_TEXT("a")), VARTYPE(.F.)
* Numbers written in the script: whole ones 10 wide, others as written.
? "one", 2, .T.
?? " and more on the same line"
? 1.25, 10 / 4, 3 * 1.5, -3
?
? "after an empty line"

* The unload row asks the host to run this when the library is released.
PROCEDURE Probe_Unloaded
ENDPROC
