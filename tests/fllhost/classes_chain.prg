* A long chain of objects, each holding the next, goes as one: freeing it
* does not nest one release inside the other.
oHead = .NULL.
FOR i = 1 TO 50000
    oHead = CREATEOBJECT("Link", oHead)
ENDFOR
? oHead.oNext.oNext.nDepth
oHead = .NULL.
? "the chain is gone"

DEFINE CLASS Link AS Custom
    oNext = .NULL.
    nDepth = 0
    PROCEDURE Init(oNext)
        THIS.oNext = m.oNext
        THIS.nDepth = IIF(ISNULL(m.oNext), 1, m.oNext.nDepth + 1)
    ENDPROC
ENDDEFINE
