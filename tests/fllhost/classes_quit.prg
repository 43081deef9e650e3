* QUIT releases every variable, public or not, and the Destroy of the
* objects they held runs before fllhost ends.
PUBLIC oKept
oKept = CREATEOBJECT("Announced", "public")
oLocal = CREATEOBJECT("Announced", "private")
? "QUIT"
QUIT
? "not printed"

DEFINE CLASS Announced AS Custom
    cWho = ""
    PROCEDURE Init(cWho)
        THIS.cWho = m.cWho
    ENDPROC
    PROCEDURE Destroy
        ? "Destroy", THIS.cWho
    ENDPROC
ENDDEFINE
