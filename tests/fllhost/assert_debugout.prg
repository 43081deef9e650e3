* exit: 1
* ASSERT with SET ASSERTS: off (the host's default) it evaluates nothing;
* on, a condition that does not hold prints the host's text, or the
* MESSAGE, and counts as an error. DEBUGOUT writes the value, as ? shows
* it, to standard error (assert_debugout.err).
? "SET('ASSERTS'):", SET("ASSERTS")
ASSERT Loud() MESSAGE "not shown: SET ASSERTS is OFF"
SET ASSERTS ON
? "SET('ASSERTS'):", SET("ASSERTS")
ASSERT 1 = 1
ASSERT 1 = 2
ASSERT .NULL.
ASSERT "a" == "b" MESSAGE "a is not b"
DO Checks
DEBUGOUT "a text"
DEBUGOUT 42
DEBUGOUT DATE() = DATE()
? "the script goes on"
ASSERT "not logical"
ASSERT .F. MESSAGE 5
SET ASSERTS OFF
ASSERT .F.
? "the failing forms, caught:"
LOCAL laForms[3], lcForm
laForms[1] = "ASSERT"
laForms[2] = "ASSERT .F. MESSAGE"
laForms[3] = "DEBUGOUT"
FOR EACH lcForm IN laForms
    TRY
        &lcForm
    CATCH TO oEx
        ? "  " + lcForm + ":", oEx.ErrorNo, oEx.Message
    ENDTRY
ENDFOR
* DEBUGOUT starts a line of its own also where standard output and standard
* error share one console: the line that ? left open is ended first.
? "a line left open"
DEBUGOUT "between"
?? ", and what ?? adds after DEBUGOUT"

PROCEDURE Checks
    ASSERT .F.
ENDPROC

FUNCTION Loud
    ? "not printed: ASSERT evaluates nothing when SET ASSERTS is OFF"
    RETURN .F.
ENDFUNC
