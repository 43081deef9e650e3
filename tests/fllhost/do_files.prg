* exit: 1
* DO runs other program files: DO file.prg [WITH ...] runs its main
* program, whose parameters take DO's arguments (variables by reference),
* and DO name IN file one of its procedures; the file's procedures come
* first while it runs.
n = 1
DO fixtures\other_program.prg WITH "the test", n
? "n after DO WITH n:", n
DO fixtures\other_program WITH "a value", (n)
? "n after DO WITH (n):", n
DO "fixtures\other_program.prg" WITH "a text", 0
cFile = "fixtures\other_program"
DO (cFile) WITH "an expression", 0
DO Greet IN fixtures\other_program WITH "you"
DO Greet IN (cFile) WITH "you again"
DO fixtures\no_parameters
? "> the host's errors"
Helper()
DO nowhere_at_all
DO fixtures\nowhere.prg
DO Nope IN fixtures\other_program
DO fixtures\no_parameters WITH 1
TRY
    DO nowhere_at_all
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message
ENDTRY
