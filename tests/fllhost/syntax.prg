* exit: 2
* Syntax errors are all reported, each with its line and column, and the
* script does not run.
? "not printed"
? (1 + 2
x =
? "unclosed
? 1 ,, 2
FOO BAR
y = 1 + ;
    * 2
IF .T.
ENDFOR
? 5 .X. 3
? {^2026-02-30}
? {12/24/2026}
RETRUN
