* CLEAR, CLEAR MEMORY and CLEAR ALL; RELEASE names and RELEASE ALL [LIKE |
* EXCEPT skeleton]; the forms the host has that fllhost leaves out, and a
* word neither has, caught with their numbers.
PUBLIC gKept
gKept = "public"
cPrivate = "private"
LOCAL lnLocal
lnLocal = 1
CLEAR
? "CLEAR clears the screen only:", gKept, cPrivate, lnLocal
RELEASE cPrivate, nNeverMade
? "after RELEASE cPrivate:", TYPE("cPrivate"), TYPE("gKept"), TYPE("lnLocal")
RELEASE gKept
? "after RELEASE gKept:", TYPE("gKept")
? "RELEASE in a procedure:"
cCaller = "caller's"
DO ReleaseTheCallers
? "  back in the caller:", TYPE("cCaller")
? "RELEASE ALL in a procedure takes its own variables, not the public ones:"
PUBLIC gStays
gStays = 5
DO ReleaseAll
? "  after it:", TYPE("gStays"), TYPE("cCaller2")
cApple = 1
cAvocado = 2
nBanana = 3
RELEASE ALL LIKE cA*
? "RELEASE ALL LIKE cA*:", TYPE("cApple"), TYPE("cAvocado"), TYPE("nBanana")
cApple = 1
c1 = 1
c22 = 2
RELEASE ALL EXCEPT c?
? "RELEASE ALL EXCEPT c?:", TYPE("c1"), TYPE("c22"), TYPE("cApple"), TYPE("nBanana")
PUBLIC gPublic
gPublic = 1
cMemory = 2
LOCAL lnStays
lnStays = 3
CLEAR MEMORY
? "CLEAR MEMORY:", TYPE("gPublic"), TYPE("cMemory"), TYPE("lnStays")
DECLARE INTEGER GetTickCount IN kernel32
cAll = 1
CLEAR ALL
? "CLEAR ALL:", TYPE("cAll"), TYPE("lnStays")
TRY
    ? GetTickCount() > 0
CATCH TO oEx
    ? "  the DLL's function is gone:", oEx.ErrorNo
ENDTRY
? "the failing forms, caught:"
LOCAL laForms[5], lcForm
laForms[1] = "CLEAR EVENTS"
laForms[2] = "CLEAR NOTHING"
laForms[3] = "RELEASE WINDOWS"
laForms[4] = "RELEASE ALL BUT x"
laForms[5] = "RELEASE 5"
FOR EACH lcForm IN laForms
    TRY
        &lcForm
    CATCH TO oEx
        ? "  " + lcForm + ":", oEx.ErrorNo, oEx.Message
    ENDTRY
ENDFOR
? "the end"

PROCEDURE ReleaseTheCallers
    RELEASE cCaller
    ? "  in the procedure:", TYPE("cCaller")
ENDPROC

PROCEDURE ReleaseAll
    PRIVATE cCaller2
    cCaller2 = 1
    LOCAL lnMine
    lnMine = 2
    RELEASE ALL
    ? "  in it:", TYPE("cCaller2"), TYPE("lnMine"), TYPE("gStays")
ENDPROC
