* EXTERNAL tells the host's project builder of names the code reaches only
* through expressions; when it runs, nothing happens.
EXTERNAL PROCEDURE Helper, Other
EXTERNAL ARRAY laList
EXTERNAL FILE config.fpw
EXTERNAL LIBRARY Trovane.fll
lcName = "Helper"
DO &lcName
lcForm = "EXTERNAL NOTHING"
TRY
    &lcForm
CATCH TO oEx
    ? lcForm + ":", oEx.ErrorNo, oEx.Message, ERROR(), MESSAGE()
ENDTRY

PROCEDURE Helper
    ? "Helper ran"
ENDPROC
