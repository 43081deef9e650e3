* Every type that DECLARE ... IN passes, by value and by reference, through
* DllProbe.dll (beside fllhost.exe), whose functions answer what they
* were given: SINGLE and DOUBLE in the words of the stack and in ST(0),
* SHORT sign-extended, each type written back through @, a null STRING
* result, and a cdecl function.
DECLARE SINGLE ProbeScale IN DllProbe SINGLE nValue, DOUBLE nFactor
? ProbeScale(1.5, 2), ProbeScale(0.1, 1) = 0.1, ProbeScale(0.1, 1) = 0.100000001490116119384765625
DECLARE DOUBLE ProbeSpread IN DllProbe INTEGER nBefore, DOUBLE nValue, INTEGER nAfter
? ProbeSpread(7, 0.5, 250) = 7000.75, ProbeSpread(-1, 0.25, -500) = -1000.25
DECLARE SHORT ProbeNegate IN DllProbe SHORT nValue
? ProbeNegate(5), ProbeNegate(-32767), ProbeNegate(65535)
DECLARE INTEGER ProbeDouble IN DllProbe ;
    INTEGER @ nInteger, SHORT @ nShort, SINGLE @ nSingle, DOUBLE @ nDouble, STRING @ cText
nInteger = -21
nShort = 16000
nSingle = 0.75
nDouble = 1.0625
cText = "menu bar"
? ProbeDouble(@nInteger, @nShort, @nSingle, @nDouble, @cText)
? nInteger, nShort, nSingle = 1.5, nDouble = 2.125, cText
DECLARE STRING ProbeNothing IN DllProbe
? LEN(ProbeNothing()), VARTYPE(ProbeNothing())
DECLARE INTEGER ProbeSum IN DllProbe INTEGER a, INTEGER b, INTEGER c
? "cdecl, three times:"
FOR nRound = 1 TO 3
    ?? ProbeSum(nRound, 10, 100)
ENDFOR
