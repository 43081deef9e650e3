* PI(), TYPE(name, 1) and TEXTMERGE(), as the host's.
? PI(), PI() * 2, ROUND(PI(), 4)
SET DECIMALS TO 5
? PI()
SET DECIMALS TO 2
* TYPE(name, 1): is it an array?
DIMENSION laPads[2]
nPad = 1
? TYPE("laPads", 1), TYPE("nPad", 1), TYPE("nothing", 1), TYPE("laPads[1]", 1), TYPE("1 +", 1)
? TYPE("laPads"), TYPE("nPad")
TRY
    ? TYPE("laPads", 2)
CATCH TO oEx
    ? "TYPE(x, 2):", oEx.ErrorNo
ENDTRY
* TEXTMERGE(): the values put in, other delimiters, and merged again
* while the result changes.
cName = "World"
? TEXTMERGE("Hello, <<cName>>: <<1 + 1>> and <<DATE() = DATE()>>")
? TEXTMERGE("Hello, {{UPPER(cName)}}", .F., "{{", "}}")
cInner = "<<cName>>!"
? TEXTMERGE("<<cInner>>"), TEXTMERGE("<<cInner>>", .T.)
cSelf = "<<cSelf>>"
? TEXTMERGE("<<cSelf>>", .T.)
? TEXTMERGE("no delimiters"), TEXTMERGE("<<unclosed")
TRY
    ? TEXTMERGE("<<1 +>>")
CATCH TO oEx
    ? "TEXTMERGE of a bad expression:", oEx.ErrorNo
ENDTRY
TRY
    ? TEXTMERGE("x", .F., "")
CATCH TO oEx
    ? "TEXTMERGE with an empty delimiter:", oEx.ErrorNo
ENDTRY
