* exit: 2
* What the host's compiler refuses in and around DEFINE CLASS, each
* named where it stands.
HIDDEN nOutside
ADD OBJECT oOutside AS Custom
? "main program"

DEFINE CLASS Twice AS Custom
    nCount = 0
    ? "a statement among the properties"
    THIS.nCount = 1
    PROCEDURE Go
    ENDPROC
    PROCEDURE Go
    ENDPROC
ENDDEFINE

DEFINE CLASS Twice AS Custom
ENDDEFINE

ENDDEFINE

DEFINE CLASS NoParent
ENDDEFINE

DEFINE CLASS Unfinished AS Custom
    PROCEDURE Go
        IF .T.
ENDDEFINE
