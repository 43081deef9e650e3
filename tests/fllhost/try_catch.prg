* exit: 1
* Errors as host code handles them: TRY ... CATCH [TO x] [WHEN ...] ...
* FINALLY ... ENDTRY with the caught exception's properties, THROW, ON
* ERROR, and ERROR(), MESSAGE(), LINENO(), PROGRAM(). A host error that
* the library raises is caught like any other.
? ERROR(), "[" + MESSAGE() + "]", LINENO(), PROGRAM()
TRY
    ? "in TRY"
    ? nNowhere
    ? "not printed"
CATCH TO oEx
    ? VARTYPE(oEx), oEx.ErrorNo, oEx.Message
    ? oEx.LineNo, oEx.Procedure, oEx.LineContents, oEx.Details, oEx.StackLevel
    ? ERROR(), MESSAGE(), MESSAGE(1)
FINALLY
    ? "FINALLY runs"
ENDTRY
TRY
    ? "no error"
FINALLY
    ? "FINALLY runs without an error too"
ENDTRY
? "> an error deep in procedures, caught where the TRY is"
TRY
    Outer()
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message, oEx.LineNo, oEx.Procedure, oEx.StackLevel
ENDTRY
? "> the first CATCH whose WHEN holds"
FOR nCase = 1 TO 3
    TRY
        DO CASE
        CASE nCase = 1
            ? 1 / 0
        CASE nCase = 2
            ? "a" + 1
        OTHERWISE
            ? LEFT("a")
        ENDCASE
    CATCH TO oEx WHEN oEx.ErrorNo = 1307
        ? "division:", oEx.Message
    CATCH TO oEx WHEN oEx.ErrorNo = 107
        ? "operands:", oEx.Message
    CATCH
        ? "any other:", ERROR(), MESSAGE()
    ENDTRY
ENDFOR
? "> THROW"
TRY
    THROW "my value"
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message, oEx.UserValue
ENDTRY
TRY
    TRY
        ? nNowhere
    CATCH TO oInner
        ? "inner:", oInner.ErrorNo
        THROW
    ENDTRY
CATCH TO oOuter
    ? "outer:", oOuter.ErrorNo, VARTYPE(oOuter.UserValue), oOuter.UserValue.ErrorNo, oOuter.UserValue.Message
ENDTRY
? "> the library's host error 182, caught"
FILL HANDLE TABLE
TRY
    ? _TROVANE_GETWINDOWHWND("Trovane host")
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message, oEx.LineNo
ENDTRY
EMPTY HANDLE TABLE
? "> no CATCH takes it: FINALLY runs, then it is reported"
TRY
    ? nNowhere
CATCH TO oEx WHEN .F.
    ? "not printed"
FINALLY
    ? "FINALLY before the report"
ENDTRY
? "> an error in CATCH goes on outward after FINALLY"
TRY
    TRY
        ? 1 / 0
    CATCH
        ? nNowhere
    FINALLY
        ? "inner FINALLY"
    ENDTRY
CATCH TO oEx
    ? "outer:", oEx.ErrorNo, oEx.Message
ENDTRY
? "> ON ERROR"
ON ERROR DO Handler WITH ERROR(), MESSAGE(), LINENO(), PROGRAM()
? nNowhere
? "goes on with the next statement"
Failing()
ON ERROR ? "the command itself:", ERROR(), LINENO()
? 1 / 0
TRY
    ? nNowhere
CATCH
    ? "TRY comes before ON ERROR"
ENDTRY
ON ERROR ? nAlsoMissing
? nNowhere
? "an error in the ON ERROR command is reported"
ON ERROR
? "> ON ERROR alone switches it off"
? nNowhere
THROW 42
? ERROR(), MESSAGE()
* The host's messages for fllhost's own errors of files and left-out names.
TRY
    ? FILETOSTR("no such file.txt")
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message
ENDTRY
TRY
    o = CREATEOBJECT("Form")
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message
ENDTRY
* An error that leaves a TRY with no CATCH is reported where it happened,
* with the chain of calls that led there.
TRY
    Outer()
FINALLY
    ? "FINALLY ran"
ENDTRY

PROCEDURE Outer
    Inner()
ENDPROC

PROCEDURE Inner
    ? "Inner:", PROGRAM(), PROGRAM(-1), PROGRAM(0), PROGRAM(2), LINENO(), LINENO(1)
    x = nNowhere
ENDPROC

PROCEDURE Handler
    LPARAMETERS nError, cMessage, nLine, cProgram
    ? "Handler:", nError, cMessage, nLine, cProgram
ENDPROC

PROCEDURE Failing
    ? nNowhere
    ? "Failing goes on after the handler"
ENDPROC
