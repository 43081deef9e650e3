* exit: 2
* CAST() without AS and a type, or with a type the host has not, is a
* syntax error, as in the host: nothing runs.
? "not printed"
? CAST(5)
? CAST(5 AS)
? CAST(5 AS Number)
? CAST(5 AS N(5)
? CAST(5 AS N NOT)
