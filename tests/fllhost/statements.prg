* exit: 1
* The statements and values that everyday host code uses: DO CASE, LOOP,
* .NULL., hex and exponent numbers, VARTYPE() of a name that is no
* variable, TYPE(), EVALUATE() and PCOUNT().
FOR i = 1 TO 4
    DO CASE
    CASE i = 1
        ? i, "first CASE"
    CASE i < 4 AND MOD(i, 2) = 0
        ? i, "second CASE"
    CASE i < 4
        ? i, "third CASE"
        LOOP
    OTHERWISE
        ? i, "OTHERWISE"
    ENDCASE
    ?? " and the rest of the round"
ENDFOR
* only the first CASE that holds runs; no OTHERWISE: nothing runs
DO CASE
CASE .T.
    ? "the first true CASE"
CASE .T.
    ? "not this one"
ENDCASE
DO CASE
CASE .F.
    ? "nothing"
ENDCASE
? "DO WHILE with LOOP:"
n = 0
DO WHILE n < 5
    n = n + 1
    IF n % 2 = 1
        LOOP
    ENDIF
    ?? n
ENDDO
?
? "numbers:", 0x8001, 0xff, 1e3, 2.5E-1, 1.5e3
? BITAND(0x8001, 0x8000) = 0x8000
x = .NULL.
? x, ISNULL(x), ISNULL(0), VARTYPE(x), NVL(x, "instead"), NVL(1, 2)
? x + 1, x = 1, "a" + x, LEN(x), UPPER(x), EMPTY(x)
? .F. AND x, .T. OR x, .T. AND x, .F. OR x, NOT x
IF x
    ? "not printed"
ELSE
    ? ".NULL. takes the ELSE branch"
ENDIF
? VARTYPE(nosuchname), VARTYPE(1), VARTYPE("a"), VARTYPE(.T.), VARTYPE(x, .T.)
? TYPE("nosuchname"), TYPE("n"), TYPE("1 +"), TYPE("'a' + 'b'")
? EVALUATE("n * 10"), EVALUATE("UPPER('abc')")
? Counted(), Counted(1), Counted(1, "two", .T.)
? EVALUATE("1 +")
? VARTYPE(nosuchname + 1)
? VARTYPE()

PROCEDURE Counted
LPARAMETERS a, b, c
    RETURN PCOUNT()
ENDPROC
