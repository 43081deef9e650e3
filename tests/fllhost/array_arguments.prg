* exit: 1
* A value of the wrong kind given to a function of arrays is refused with
* the number of the argument as the call writes it: the array is argument 1
* (ACOPY's two arrays 1 and 2), so the first value after it is argument 2.
DIMENSION laItems[3], laCopy[3]
laItems = 1
? ALEN(laItems, "1")
? ASCAN(laItems, 1, "2")
? ASCAN(laItems, 1, 1, 3, 1, "flags")
? ASORT(laItems, "1")
? ASORT(laItems, 1, 1, "descending")
? AINS(laItems, "2")
? ADEL(laItems, 1, "2")
? ACOPY(laItems, laCopy, "1")
? ACOPY(laItems, laCopy, 1, 1, "1")
? ALINES(laLines, 5)
? ALINES(laLines, "a", "x")
? ALINES(laLines, "a", 0, 5)
? ASUBSCRIPT(laItems, "1", 1)
? ASUBSCRIPT(laItems, 1, "1")
? AELEMENT(laItems, "1")
? AELEMENT(laItems, 1, "1")
? ADIR(laFiles, 5)
? ADIR(laFiles, "*.*", 5)
? ADIR(laFiles, "*.*", "", "1")
