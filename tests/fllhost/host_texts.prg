* exit: 1
* The report of an error that nothing caught says the host's message first,
* as MESSAGE() gives it, and fllhost's explanation on a line of its own
* when it tells more; MESSAGE() and the exception's Message are the host's
* text alone.
? 2 * "a"
? lnNoSuch
? nosuchfunction(1)
? MESSAGE()
DECLARE INTEGER GetWindowRect IN nosuch.dll INTEGER, STRING @
? MESSAGE()
TRY
    DECLARE INTEGER GetWindowRect IN nosuch.dll INTEGER, STRING @
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message, oEx.Details
ENDTRY
TRY
    DECLARE INTEGER getwindowrect IN user32 INTEGER, STRING @
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message, oEx.Details
ENDTRY
TRY
    ? 2 * "a"
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message, MESSAGE()
ENDTRY
* An explanation that only says what the host's text says is not repeated.
? 1 / 0
