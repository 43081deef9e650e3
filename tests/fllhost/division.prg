* exit: 1
* Division as the host does it: "%" is MOD(), the rest taking the
* divisor's sign, so that a menu's pad number wraps either way; a divisor
* of 0 leaves the dividend for MOD() and "%", and is error 1307 for "/".
? "(-7) % 3 =", (-7) % 3, "MOD(-7, 3) =", MOD(-7, 3)
? " 7 % -3 =", 7 % -3, "MOD(7, -3) =", MOD(7, -3)
? "-7 % -3 =", -7 % -3, "MOD(-7, -3) =", MOD(-7, -3)
? " 7 % 3 =", 7 % 3, "MOD(7, 3) =", MOD(7, 3)
? " 6 % -3 =", 6 % -3, "MOD(-6, 3) =", MOD(-6, 3)
? "5.5 % -2 =", 5.5 % -2, "MOD(-5.5, 2) =", MOD(-5.5, 2)
* A pad number that wraps from the first to the last and back.
nPads = 4
? "one back from pad 1:", (1 - 1 - 1) % nPads + 1, "one on from pad 4:", (4 - 1 + 1) % nPads + 1
? "by 0:", 5 % 0, MOD(5, 0), -2.5 % 0, MOD(0, 0)
TRY
    ? 1 / 0
CATCH TO oEx
    ? "1 / 0:", oEx.ErrorNo, oEx.Message, MESSAGE()
ENDTRY
? 7 / 0
