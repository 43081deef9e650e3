* exit: 1
* The errors of objects as the host gives them, caught by TRY and ON
* ERROR as any other; an object's Error method takes the errors of its
* own methods' statements before a TRY around the call does, and one that
* no TRY or Error method takes is reported where it happened.
oGuard = CREATEOBJECT("Guarded")
LOCAL ARRAY aCases[17]
aCases[1] = [x = CREATEOBJECT("NoSuchClass")]
aCases[2] = [x = CREATEOBJECT("Orphan")]
aCases[3] = [x = CREATEOBJECT("Form")]
aCases[4] = [x = CREATEOBJECT("InLibrary")]
aCases[5] = [x = oGuard.nMissing]
aCases[6] = [oGuard.nMissing = 1]
aCases[7] = [oGuard.Missing()]
aCases[8] = [x = oGuard.nSecret]
aCases[9] = [oGuard.Secret()]
aCases[10] = [oGuard.Class = "x"]
aCases[11] = [x = CREATEOBJECT("Guarded", 1, 2)]
aCases[12] = "x = oGuard.nPlain[2]"
aCases[13] = [x = NEWOBJECT("Shipped", "nowhere.prg")]
aCases[14] = [x = oGuard.Parent]
aCases[15] = [x = CREATEOBJECT("RingA")]
aCases[16] = [x = CREATEOBJECT("Nested")]
aCases[17] = [oGuard.Listed()]
FOR i = 1 TO ALEN(aCases)
    cCase = aCases[i]
    TRY
        &cCase
        ? cCase, "ran"
    CATCH TO oEx
        ? cCase, oEx.ErrorNo, oEx.Message
    ENDTRY
ENDFOR
* HIDDEN: the class that says it reaches the member, a class made from it
* does not (it sees no such member); PROTECTED reaches both.
oChild = CREATEOBJECT("GuardedChild")
? oChild.ReadHidden(), oChild.ReadProtected()
TRY
    ? oChild.ReadHiddenFromChild()
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message
ENDTRY
* The Error method takes an error of its method's statements, even with a
* TRY around the call; a TRY inside the method comes first.
oHandled = CREATEOBJECT("Handled")
TRY
    oHandled.Fails()
    ? "the TRY around the call caught nothing"
CATCH TO oEx
    ? "not printed", oEx.ErrorNo
ENDTRY
oHandled.FailsInTry()
* ON ERROR takes what no TRY or Error method takes.
ON ERROR ? "ON ERROR:", ERROR(), MESSAGE()
oGuard.Fails()
ON ERROR
* Uncaught, the error is reported with the method's name and goes on.
oGuard.Fails()
? "the script goes on"

DEFINE CLASS Guarded AS Custom
    nPlain = 1
    PROTECTED nSecret, Listed
    nSecret = 42
    HIDDEN nHidden
    nHidden = "hidden"
    PROCEDURE Init(nOne)
    ENDPROC
    PROTECTED PROCEDURE Secret
    ENDPROC
    PROCEDURE Listed
    ENDPROC
    FUNCTION ReadHidden
        RETURN THIS.nHidden
    ENDFUNC
    FUNCTION ReadProtected
        RETURN THIS.nSecret
    ENDFUNC
    PROCEDURE Fails
        x = 1 + "a"
        ? "Fails goes on after its error"
    ENDPROC
ENDDEFINE

DEFINE CLASS GuardedChild AS Guarded
    FUNCTION ReadHiddenFromChild
        RETURN THIS.nHidden
    ENDFUNC
ENDDEFINE

DEFINE CLASS Orphan AS NoParentClass
ENDDEFINE

DEFINE CLASS InLibrary AS Toolbar2 OF menus.vcx
ENDDEFINE

DEFINE CLASS RingA AS RingB
ENDDEFINE

DEFINE CLASS RingB AS RingA
ENDDEFINE

DEFINE CLASS Nested AS Custom
    ADD OBJECT oInner AS Nested
ENDDEFINE

DEFINE CLASS Handled AS Custom
    PROCEDURE Fails
        x = nNowhere
        ? "Fails goes on after the Error method"
    ENDPROC
    PROCEDURE FailsInTry
        TRY
            x = nNowhere
        CATCH TO oEx
            ? "the TRY inside the method:", oEx.ErrorNo
        ENDTRY
    ENDPROC
    PROCEDURE Error(nError, cMethod, nLine)
        ? "Error method:", m.nError, m.cMethod, m.nLine, MESSAGE()
    ENDPROC
ENDDEFINE
