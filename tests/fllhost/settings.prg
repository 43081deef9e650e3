* exit: 1
* The SET commands of a program's opening lines: SET EXACT, SET DECIMALS,
* SET CENTURY, SET DATE (dates.prg), SET HOURS, SET SECONDS and SET PATH
* have their effect; SET TALK, SAFETY, ESCAPE, STATUS BAR, NOTIFY and
* DELETED are accepted and change nothing but what SET() answers.
? SET("TALK"), SET("SAFETY"), SET("ESCAPE"), SET("STATUS BAR"), SET("NOTIFY"), SET("DELETED")
SET TALK OFF
SET SAFETY OFF
SET ESCAPE OFF
SET STATUS BAR OFF
SET NOTIFY OFF
SET DELETED ON
? SET("TALK"), SET("SAFETY"), SET("ESCAPE"), SET("STATUS BAR"), SET("NOTIFY"), SET("DELETED")
? "abc" = "ab", "ab" = "ab  ", "ab" == "ab  ", INLIST("abc", "ab"), SET("EXACT")
SET EXACT ON
? "abc" = "ab", "ab" = "ab  ", "ab" == "ab  ", INLIST("abc", "ab"), SET("EXACT")
SET EXACT OFF
? 10 / 4, 2 ^ 0.5, VAL("1.5"), SET("DECIMALS")
SET DECIMALS TO 4
? 10 / 4, 2 ^ 0.5, VAL("1.5"), 1.5 * 2, SET("DECIMALS")
SET DECIMALS TO
? 10 / 4, SET("HOURS"), SET("SECONDS"), SET("CENTURY")
* the library and procedure files by their full paths, in capitals
? SET("LIBRARY") == UPPER(HOME() + "Trovane.fll"), "[" + SET("PROCEDURE") + "]", "[" + SET("PATH") + "]"
SET PATH TO fixtures; C:\elsewhere
SET PATH TO more ADDITIVE
? SET("PATH")
SET PROCEDURE TO loads_probe
? SET("PROCEDURE") == UPPER(FULLPATH("fixtures\loads_probe.prg"))
SET PROCEDURE TO
SET PATH TO
? "[" + SET("PROCEDURE") + "]", "[" + SET("PATH") + "]"
* SET EXACT in INLIST() and ASCAN() too, unless ASCAN's flag 4 says
* otherwise (flag 2 with it: exactly)
DIMENSION aWords(2)
aWords(1) = "abc"
aWords(2) = "ab"
SET EXACT ON
? INLIST("ab", "ab  "), ASCAN(aWords, "ab"), ASCAN(aWords, "ab", 1, -1, -1, 4), ASCAN(aWords, "ab  ")
SET EXACT OFF
? INLIST("ab", "ab  "), ASCAN(aWords, "ab"), ASCAN(aWords, "ab", 1, -1, -1, 6)
* the host's errors
SET DECIMALS TO 19
SET HOURS TO 13
SET DECIMALS TO "2"
? SET("NOSUCH")
SET PROCEDURE TO loads_probe
