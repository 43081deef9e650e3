* exit: 1
* Arrays of one and two dimensions: DIMENSION, DECLARE and the LOCAL and
* PUBLIC forms, elements with [] and (), the whole array, passing by
* reference, the array functions, and the host's errors.
DIMENSION aList(3)
? ALEN(aList), ALEN(aList, 1), ALEN(aList, 2), aList(1), VARTYPE(aList[3])
aList[1] = "one"
aList(2) = 2
STORE .T. TO aList[3]
? aList[1], aList(2), aList[3], aList
DECLARE aGrid[2, 3]
FOR i = 1 TO 2
    FOR j = 1 TO 3
        aGrid[i, j] = i * 10 + j
    ENDFOR
ENDFOR
? ALEN(aGrid), ALEN(aGrid, 1), ALEN(aGrid, 2), aGrid(2, 1), aGrid[5]
? "> a value given to the name alone fills the array"
aGrid = 0
? aGrid[1, 1], aGrid[2, 3]
? "> DIMENSION again keeps the elements in order"
DIMENSION aList(2, 2)
? aList[1, 1], aList[1, 2], aList[2, 1], aList[2, 2]
DIMENSION aList[5]
? aList[3], aList[4], aList[5]
LOCAL ARRAY aLocal[2]
LOCAL nPlain, aAlso(2, 2)
PUBLIC ARRAY aShared[1]
? ALEN(aLocal), ALEN(aAlso), ALEN(aShared), nPlain
? "> passed by reference with @, and by DO ... WITH"
DIMENSION aNames[2]
aNames[1] = "b"
aNames[2] = "a"
? Grow(@aNames), ALEN(aNames), aNames[3]
DO Grow WITH aNames
? ALEN(aNames), aNames[4]
? "by value a function gets the first element:", FirstOf(aNames)
n = 1
? Bump(@n), n, Bump(n), n
DO Bump WITH n
? n
DO Bump WITH (n)
? n
? "> ASCAN"
DIMENSION aFind[4]
aFind[1] = "Apple"
aFind[2] = 5
aFind[3] = "apricot"
aFind[4] = "Ap"
? ASCAN(aFind, "Ap"), ASCAN(aFind, 5), ASCAN(aFind, "ap"), ASCAN(aFind, "ap", 1, -1, -1, 1)
? ASCAN(aFind, "Ap", 2), ASCAN(aFind, "Ap", 1, -1, -1, 6), ASCAN(aFind, "x"), ASCAN(aFind, "Ap", 1, 1)
? ASCAN(aGrid, 0, 1, -1, 3), ASCAN(aGrid, 0, 1, -1, 3, 8)
? "> ASORT"
DIMENSION aFruit[5]
aFruit[1] = "pear"
aFruit[2] = "Apple"
aFruit[3] = "fig"
aFruit[4] = "banana"
aFruit[5] = "Cherry"
? ASORT(aFruit), aFruit[1], aFruit[2], aFruit[3], aFruit[4], aFruit[5]
= ASORT(aFruit, 1, -1, 1)
? aFruit[1], aFruit[2], aFruit[3], aFruit[4], aFruit[5]
= ASORT(aFruit, 1, -1, 0, 1)
? aFruit[1], aFruit[2], aFruit[3], aFruit[4], aFruit[5]
= ASORT(aFruit, 2, 3, 1)
? aFruit[1], aFruit[2], aFruit[3], aFruit[4], aFruit[5]
DIMENSION aRows[3, 2]
aRows[1, 1] = "c"
aRows[1, 2] = 1
aRows[2, 1] = "a"
aRows[2, 2] = 2
aRows[3, 1] = "b"
aRows[3, 2] = 3
= ASORT(aRows)
? aRows[1, 1], aRows[1, 2], aRows[2, 1], aRows[2, 2], aRows[3, 1], aRows[3, 2]
= ASORT(aRows, 2, -1, 1)
? aRows[1, 1], aRows[1, 2], aRows[2, 1], aRows[2, 2], aRows[3, 1], aRows[3, 2]
DIMENSION aMixed[4]
aMixed[1] = 2
aMixed[2] = "z"
aMixed[3] = .T.
aMixed[4] = .NULL.
= ASORT(aMixed)
? aMixed[1], aMixed[2], aMixed[3], aMixed[4]
? "> ACOPY"
? ACOPY(aFruit, aCopy), ALEN(aCopy), aCopy[1], aCopy[5]
DIMENSION aPart[3]
? ACOPY(aFruit, aPart, 2, 2, 2), aPart[1], aPart[2], aPart[3]
? ACOPY(aRows, aRowsCopy), ALEN(aRowsCopy, 1), ALEN(aRowsCopy, 2), aRowsCopy[3, 2]
? "> AINS and ADEL"
DIMENSION aIns[4]
FOR i = 1 TO 4
    aIns[i] = i
ENDFOR
? AINS(aIns, 2), aIns[1], aIns[2], aIns[3], aIns[4]
? ADEL(aIns, 1), aIns[1], aIns[2], aIns[3], aIns[4]
DIMENSION aBox[2, 2]
aBox[1, 1] = 11
aBox[1, 2] = 12
aBox[2, 1] = 21
aBox[2, 2] = 22
= AINS(aBox, 1)
? aBox[1, 1], aBox[1, 2], aBox[2, 1], aBox[2, 2]
= ADEL(aBox, 2, 2)
? aBox[1, 1], aBox[1, 2], aBox[2, 1], aBox[2, 2]
? "> ALINES"
? ALINES(aLines, "one" + CHR(13) + CHR(10) + "two" + CHR(10) + "three" + CHR(13)), aLines[1], aLines[2], aLines[3]
? ALINES(aLines, "a, b,,c", 0, ","), ALEN(aLines), "[" + aLines[2] + "]", "[" + aLines[3] + "]"
? ALINES(aLines, "a, b,,c", 1 + 4, ","), "[" + aLines[2] + "]", aLines[3]
? ALINES(aLines, "aXbxc", 8, "x"), aLines[1], aLines[2], aLines[3]
? ALINES(aLines, "a;b;", 16, ";"), aLines[1], aLines[2]
? ALINES(aLines, "a;b;", 2, ";"), "[" + aLines[3] + "]"
? ALINES(aLines, ""), ALEN(aLines), "[" + aLines[1] + "]"
? "> the host's errors"
? aList[6]
aList(0) = 1
? aGrid[3, 1]
? aGrid[1, "x"]
DIMENSION aNone(0)
nPlain = 5
nPlain[1] = 2
? ALEN(nPlain)
? aMissing[1]
? nPlain(1)
? ALEN(aList, 3)
? AINS(aList, 1, 2)

FUNCTION Grow(aGiven)
    DIMENSION aGiven[ALEN(aGiven) + 1]
    aGiven[ALEN(aGiven)] = "added"
    RETURN ALEN(aGiven)
ENDFUNC

FUNCTION FirstOf(xValue)
    RETURN xValue
ENDFUNC

FUNCTION Bump(nValue)
    nValue = nValue + 1
    RETURN nValue
ENDFUNC
