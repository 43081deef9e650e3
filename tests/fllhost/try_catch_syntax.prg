* exit: 2
* The forms of TRY that the host's compiler refuses, each named.
CATCH TO oEx
FINALLY
ENDTRY
TRY
ENDTRY
TRY
FINALLY
CATCH
ENDTRY
TRY
CATCH TO
ENDTRY
ON ERROR DO Handler
PROCEDURE Handler
    TRY
        RETURN 1
    CATCH
    ENDTRY
ENDPROC
PROCEDURE Unclosed
    TRY
    CATCH
ENDPROC
