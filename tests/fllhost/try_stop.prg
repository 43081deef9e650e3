* options: --stop-on-error
* exit: 1
* With --stop-on-error an error that CATCH or ON ERROR takes does not end
* the script; the first one that nothing takes does.
TRY
    ? nNowhere
CATCH
    ? "caught, and the script goes on"
ENDTRY
ON ERROR ? "handled:", ERROR()
? 1 / 0
ON ERROR
? "still running"
? nNowhere
? "not printed"
