* AS type in LOCAL, LPARAMETERS, PARAMETERS and in a procedure's parameter
* list and result is accepted, and ignored as the host ignores it when the
* code runs: a value of any kind goes in.
LOCAL n AS Integer, c AS String
LOCAL ARRAY aList[2] AS String
DIMENSION aMore[3] AS Integer
LOCAL oForm AS Form OF myclasses.vcx
n = "text in an Integer"
? n, c, ALEN(aList), ALEN(aMore), oForm
? Padded("x", 3), Counted("y", 2), Private(5)

FUNCTION Padded(tText AS String, nWidth AS Integer) AS String
    RETURN PADR(tText, nWidth) + "|"
ENDFUNC

PROCEDURE Counted
    LPARAMETERS tText AS String, nCount AS Number
    RETURN REPLICATE(tText, nCount)
ENDPROC

PROCEDURE Private
    PARAMETERS nValue AS Integer
    RETURN nValue * 2
ENDPROC
