* The functions of case and letters in the host's code page, Windows-1252:
* accented captions and their hot-key letters. Each row: a character's
* code, the codes of UPPER() and LOWER() of it, and ISALPHA(), ISUPPER(),
* ISLOWER() (the script stays plain ASCII through CHR()).
LOCAL laCodes[1]
= ALINES(laCodes, "65 97 49 95 192 224 201 233 214 246 215 247 216 248 222 254 " + ;
    "138 154 140 156 142 158 159 255 223 181 131 170 186 208 240", 0, " ")
FOR EACH cCode IN laCodes
    c = CHR(VAL(cCode))
    ? PADL(cCode, 3), ASC(UPPER(c)), ASC(LOWER(c)), ISALPHA(c), ISUPPER(c), ISLOWER(c)
ENDFOR
* Whole captions, and the letters that have no capital stay as they are.
cCaption = "caf" + CHR(201) + " " + CHR(233) + "COLE " + CHR(223) + "E"
? UPPER(cCaption) == "CAF" + CHR(201) + " " + CHR(201) + "COLE " + CHR(223) + "E"
? LOWER(cCaption) == "caf" + CHR(233) + " " + CHR(233) + "cole " + CHR(223) + "e"
? PROPER(cCaption) == "Caf" + CHR(233) + " " + CHR(201) + "cole " + CHR(223) + "e"
* The searches that ignore case do it in the same code page.
DIMENSION laPads[2]
laPads[1] = "Fichier"
laPads[2] = CHR(201) + "dition"
? ASCAN(laPads, CHR(233) + "DITION", 1, -1, -1, 1)
? STRTRAN(CHR(233) + "t" + CHR(233), CHR(201), "e", -1, -1, 1)
? STREXTRACT("<" + CHR(201) + ">x</" + CHR(233) + ">", "<" + CHR(233) + ">", "</" + CHR(201) + ">", 1, 1)
? ALINES(laParts, "a" + CHR(233) + "b" + CHR(201) + "c", 8, CHR(201))
