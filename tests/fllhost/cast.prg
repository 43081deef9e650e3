* exit: 1
* CAST(value AS type [(width [, decimals])] [NULL | NOT NULL]) as the host
* turns the kinds of values fllhost has; then the failing forms.
? CAST(12.345 AS N(6, 1)), CAST(12.345 AS Numeric(8, 2)), CAST("42.5" AS N(5, 1)), CAST(.T. AS N(1))
? CAST(42.9 AS I), CAST(-42.9 AS Integer), CAST("17" AS I), CAST(7 AS B)
? "[" + CAST(12 AS C(5)) + "]", "[" + CAST("abcdef" AS C(3)) + "]", "[" + CAST("ab" AS V(5)) + "]", "[" + CAST(3.5 AS Character) + "]"
? CAST(1 AS L), CAST(0 AS L), CAST(.F. AS Logical)
? CAST({^2026-12-24 10:30} AS D), CAST({^2026-12-24} AS T), CAST("12/24/2026" AS Date)
? CAST(.NULL. AS N(5)), CAST(5 AS N(5) NULL), CAST(5 AS N(5) NOT NULL)
? VARTYPE(CAST("5" AS I)), VARTYPE(CAST(5 AS M)), VARTYPE(CAST(5 AS V(3)))
? "the failing forms"
? CAST("x" AS L)
? CAST(.T. AS D)
? CAST({^2026-12-24} AS I)
? CAST(5 AS Y)
? CAST(5 AS W)
? CAST(5 AS N(300))
? CAST(5 AS N(5, 5))
