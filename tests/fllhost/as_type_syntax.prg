* exit: 2
* The host declares no type in PUBLIC and PRIVATE.
PUBLIC pValue AS Integer
PRIVATE cValue AS String
LOCAL nValue AS
