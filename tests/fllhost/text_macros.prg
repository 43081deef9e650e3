* exit: 1
* TEXT ... ENDTEXT keeps the lines between as they stand (comments and
* semicolons too), and macro substitution puts a variable's text in the
* place of &name before the statement runs.
TEXT TO cBlock NOSHOW
first line  && not a comment here
  * indented, and not a comment either;
third
ENDTEXT
? LEN(cBlock), OCCURS(CHR(13) + CHR(10), cBlock)
? cBlock
TEXT
TEXT alone prints its lines
ENDTEXT
TEXT TO cShown
TO without NOSHOW prints them too
ENDTEXT
TEXT TO cShown ADDITIVE NOSHOW
, and ADDITIVE adds to the text
ENDTEXT
? cShown
nCount = 3
TEXT TO cMerged TEXTMERGE NOSHOW
<<nCount>> items, <<UPPER("merged")>>, <<nCount > 2>>
ENDTEXT
? cMerged
text = "a variable named text"
? text
? "> macro substitution"
cName = "nCount"
? &cName, &cName. + 1
cCall = "Twice"
? &cCall.(21)
DO &cCall WITH 4
cStatement = "? 'a whole statement'"
&cStatement
cTarget = "nResult"
&cTarget = 7 * 6
? nResult
cArray = "aList"
DIMENSION &cArray[2]
aList[2] = "second"
? &cArray[2]
? "in text too: &cName, &cName.s, but &nCount (a number) and &cNowhere stay"
? "> the host's errors"
? &cMissing
cNumber = 5
? &cNumber
cBroken = "1 +"
? &cBroken

PROCEDURE Twice(n)
    ? "Twice:", n * 2
    RETURN n * 2
ENDPROC
