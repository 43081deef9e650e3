* exit: 1
* The host's functions that fllhost leaves out are named as such when
* they are called (error 1001, the host's "feature is not available"); a
* misspelt function, library function, array function, declared DLL
* function or procedure gets the nearest name.
SET PATH TO (HOME())
SET LIBRARY TO Probe
? CREATEOBJECT("Form")
x = SELECT(0)
? RECCOUNT(), "not printed"
? FOPEN("x.txt")
? SIN(1)
? STRTRN("abc", "b", "x")
? ALLTRIN(" a ")
? _PROBE_INTT(1, 10)
? Greeet("you")
DO Gret WITH "you"
DO Nothing
? nosuchfunction()
* Also among the array functions and the declared DLL functions.
? ASCANN(1, 2)
DECLARE INTEGER IsWindow IN user32
? IsWindw(0)

PROCEDURE Greet(cWho)
    RETURN "hello " + cWho
ENDPROC

PROCEDURE Probe_Unloaded
ENDPROC
