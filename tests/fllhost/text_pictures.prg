* exit: 1
* TRANSFORM() of a text with @R: each place of the template (X 9 # A N L Y
* !) takes the text's next character, the template's other characters are
* put between them, and the places after the text's end are blank; @! and
* a ! place make capitals. Then the pictures of texts that are refused.
LOCAL laRows[1]
= ALINES(laRows, ;
    "4155551234|@R (999) 999-9999|" + ;
    "DE89370400440532013000|@R XXXX XXXX XXXX XXXX XXXX XX|" + ;
    "abc|@R! X-X-X|" + ;
    "abc|@R !XX|" + ;
    "ab|@R X-X-X|" + ;
    "abcdef|@R XX-XX|" + ;
    "abc|@!R X.X|" + ;
    "abc|@R|" + ;
    "|@R (999)", 0, "|")
FOR i = 1 TO ALEN(laRows) STEP 2
    ? "[" + TRANSFORM(laRows[i], laRows[i + 1]) + "]", "from", laRows[i], "with", laRows[i + 1]
ENDFOR
? TRANSFORM("caf" + CHR(233), "@R! XXXX") == "CAF" + CHR(201)
? TRANSFORM("abc", "XX-X")
? TRANSFORM("abc", "@RT X")
