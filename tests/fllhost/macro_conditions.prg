* exit: 1
* IF, DO WHILE and CASE with & in their condition: the block is read with
* the file, and the condition is substituted and evaluated each time it is
* tested, as the host's compiled macro is. Its errors are those of the run
* time: a variable that is not there (12), a text that is no expression
* (10, with the text it made).
cCondition = "nRound < 3"
nRound = 1
DO WHILE &cCondition  && tested again each round
    ? "round", nRound
    nRound = nRound + 1
ENDDO
cTest = "nRound = 3"
IF &cTest
    ? "IF &" + "cTest: nRound is 3"
ELSE
    ? "not run"
ENDIF
IF nRound = 3 AND &cTest
    ? "a macro beside other operands"
ENDIF
cLimit = "2"
DO CASE
CASE &cCondition
    ? "not run: nRound is 3"
CASE nRound > &cLimit
    ? "CASE nRound > &" + "cLimit"
ENDCASE
IF &cNowhere
ENDIF
cBroken = "1 +"
TRY
    IF &cBroken
    ENDIF
CATCH TO oEx
    ? "IF &" + "cBroken:", oEx.ErrorNo
ENDTRY
IF &cBroken
ENDIF
