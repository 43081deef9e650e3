* exit: 1
* The text and number functions of everyday code, and TRANSFORM() with
* pictures for numbers.
? ASC("A"), ASC(""), ASC(CHR(200))
c = "one two  three" + CHR(9) + "four"
? GETWORDCOUNT(c), GETWORDNUM(c, 3), "[" + GETWORDNUM(c, 9) + "]", GETWORDCOUNT("a,b,,c", ","), GETWORDNUM("a,b,,c", 3, ",")
? STREXTRACT("<b>bold</b> and <b>more</b>", "<b>", "</b>"), STREXTRACT("<b>bold</b> and <b>more</b>", "<b>", "</b>", 2)
? STREXTRACT("key=value", "="), STREXTRACT("[open", "[", "]"), STREXTRACT("[open", "[", "]", 1, 2), STREXTRACT("a<B>x</b>", "<b>", "</b>", 1, 1 + 4)
? EVL("", "empty"), EVL(0, 5), EVL(.NULL., "null"), EVL("x", "y"), EVL({}, "no date")
n = 2
? ICASE(n = 1, "one", n = 2, "two", "many"), ICASE(n = 3, "three", "otherwise"), ICASE(n = 3, "three"), ICASE(.T., "first", 1 / 0 = 0, "never")
? ISDIGIT("7a"), ISDIGIT("a7"), ISALPHA("a7"), ISALPHA("_"), ISUPPER("Ab"), ISLOWER("Ab"), ISDIGIT("")
? RGB(255, 0, 0), RGB(0, 128, 255), RGB(255, 255, 255)
? CEILING(2.1), CEILING(-2.1), FLOOR(2.9), FLOOR(-2.1), SQRT(16), SQRT(2), SIGN(-3), SIGN(0), SIGN(0.5)
? CHRTRAN("abcabc", "ab", "X"), OCCURS("ab", "abcabc")
* TRANSFORM with pictures for numbers
? TRANSFORM(1234.567, "9,999.99"), TRANSFORM(1234.567, "99,999.9"), TRANSFORM(5, "999"), TRANSFORM(-5, "999")
? TRANSFORM(12345, "999"), TRANSFORM(0.5, "9.99"), TRANSFORM(0.5, "99.99"), TRANSFORM(42, "@L 99999")
? "[" + TRANSFORM(0, "@Z 999") + "]", "[" + TRANSFORM(7, "@B 999") + "]", TRANSFORM(-7.5, "@( 99.9"), TRANSFORM(12.5, "@$ 999.99")
? TRANSFORM(2.5, "999"), TRANSFORM(255, "@0"), TRANSFORM(3.14159), TRANSFORM(1000000, "9,999,999"), TRANSFORM("abc", "@!")
* the host's errors
? TRANSFORM(5, "@^ 99")
? TRANSFORM("abc", "@T")
? RGB(256, 0, 0)
? SQRT(-1)
? ICASE(.T.)
? ASC(65)
