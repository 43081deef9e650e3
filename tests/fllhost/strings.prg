* exit: 1
* The string functions, with the host's arguments, results and errors.
c = "Hello, World"
? "[" + LEFT(c, 5) + "]", "[" + LEFT(c, 0) + "]", "[" + LEFT(c, -1) + "]", "[" + LEFT(c, 99) + "]"
? "[" + RIGHT(c, 5) + "]", "[" + RIGHT(c, 0) + "]", "[" + RIGHT(c, 99) + "]"
? "[" + SUBSTR(c, 8) + "]", "[" + SUBSTR(c, 8, 3) + "]", "[" + SUBSTR(c, 0, 3) + "]", ;
  "[" + SUBSTR(c, 13) + "]", "[" + SUBSTR(c, 12, 5) + "]", "[" + SUBSTR(c, 2, -1) + "]"
? AT("o", c), AT("o", c, 2), AT("o", c, 3), AT("", c), AT("aa", "aaaa", 2), AT("O", c)
? RAT("o", c), RAT("o", c, 2), RAT("x", c), RAT("aa", "aaaa", 2)
? OCCURS("o", c), OCCURS("aa", "aaaa"), OCCURS("", c), OCCURS("x", c)
? "" $ c, "World" $ c, "world" $ c
? STUFF(c, 1, 5, "Goodbye"), STUFF(c, 6, 0, "!!"), STUFF(c, 99, 0, "!"), STUFF("abc", 2, 99, "")
? STRTRAN(c, "o", "0"), STRTRAN(c, "o"), STRTRAN(c, "o", "0", 2), STRTRAN(c, "o", "0", 1, 1)
? STRTRAN(c, "WORLD", "there", -1, -1, 1), STRTRAN(c, "", "x"), STRTRAN("aaa", "a", "aa")
? CHRTRAN(c, "lo", "LO"), CHRTRAN(c, "lo", "L"), CHRTRAN(c, "", "x")
? "[" + PADL("ab", 5) + "]", "[" + PADR("ab", 5, "*") + "]", "[" + PADC("ab", 5) + "]", ;
  "[" + PADC("ab", 6, "-") + "]", "[" + PADL("abcdef", 3) + "]", "[" + PADR("abcdef", 3) + "]", ;
  "[" + PADL(42, 5) + "]", "[" + PADR("x", -2) + "]"
? "[" + ALLTRIM("  a b  ") + "]", "[" + LTRIM("  a b  ") + "]", "[" + RTRIM("  a b  ") + "]", "[" + TRIM(" x ") + "]"
? UPPER("mIxEd 1"), LOWER("mIxEd 1"), PROPER("hello wORLD o'neil")
? VAL("42"), VAL("  -3.25abc"), VAL("abc"), VAL("1e3"), VAL(""), VAL("0x10")
? "[" + STR(3.14159) + "]", "[" + STR(3.14159, 6, 2) + "]", "[" + STR(-7, 3) + "]", ;
  "[" + STR(12345, 3) + "]", "[" + STR(3.14159, 4, 3) + "]"
? TRANSFORM(42), TRANSFORM("text"), TRANSFORM(.T.), TRANSFORM(.NULL.), TRANSFORM(0x8001, "@0")
? EMPTY(""), EMPTY("  "), EMPTY("x"), EMPTY(0), EMPTY(.F.)
? BETWEEN("b", "a", "c"), BETWEEN("d", "a", "c"), INLIST("b", "a", "b"), INLIST("abc", "ab"), INLIST("x", "a", "b")
? MIN("pear", "apple"), MAX("pear", "apple", "zoo")
* errors: the host's numbers
? LEFT(5, 1)
? LEFT("abc")
? SUBSTR("abc", "1")
? AT("a", "abc", 0)
? STRTRAN("abc", "a", "b", 1, 1, 2)
? PADL("a", "5")
? STR(1, -1)
? INLIST("a")
? BETWEEN(1, "a", 2)
? CHR(256)
