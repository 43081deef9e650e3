* exit: 1
* The functions that take an array by its name and fill or read it:
* ASUBSCRIPT(), AERROR() and ADIR(), each as the host's, then each failing
* form with the host's error.
DIMENSION aGrid[3, 4]
DIMENSION aList[5]
? "ASUBSCRIPT: element 7 of a 3 by 4 array is row 2, column 3"
? ASUBSCRIPT(aGrid, 7, 1), ASUBSCRIPT(aGrid, 7, 2), ASUBSCRIPT(aGrid, 12, 1), ASUBSCRIPT(aGrid, 12, 2)
? ASUBSCRIPT(aList, 4, 1), aGrid[ASUBSCRIPT(aGrid, 7, 1), ASUBSCRIPT(aGrid, 7, 2)] = aGrid[7]
? "AELEMENT goes back: row 2, column 3 is element 7"
? AELEMENT(aGrid, 2, 3), AELEMENT(aGrid, 3, 4), AELEMENT(aGrid, 7), AELEMENT(aList, 4), AELEMENT(aList, 4, 1)

? "AERROR: 0 before any error, the array untouched"
? AERROR(aNone), VARTYPE(aNone)
TRY
    ? nNowhere
CATCH
ENDTRY
? AERROR(aErr), ALEN(aErr, 1), ALEN(aErr, 2)
? aErr[1], aErr[2], aErr[3], aErr[4], aErr[7]
TRY
    ? 1 + "a"
CATCH
ENDTRY
* An error that names nothing has .NULL. as its parameter; the array is
* made again, of one row.
DIMENSION aErr[3]
? AERROR(aErr), ALEN(aErr), aErr[1], aErr[2], aErr[3]
* It takes the array by name: no variable of that name needs to exist.
? AERROR(aMadeHere), aMadeHere[1]

? "ADIR: the files a skeleton matches, one row of five columns each"
cFolder = ADDBS(SYS(2023))
= STRTOFILE("12345", cFolder + "trovane_adir_b.txt")
= STRTOFILE("1234567890", cFolder + "trovane_adir_a.txt")
nFiles = ADIR(aFiles, cFolder + "trovane_adir_*.txt")
= ASORT(aFiles)
? nFiles, ALEN(aFiles, 1), ALEN(aFiles, 2)
? aFiles[1, 1], aFiles[1, 2], aFiles[2, 1], aFiles[2, 2]
? aFiles[1, 3] = DATE(), LEN(aFiles[1, 4]), SUBSTR(aFiles[1, 4], 3, 1), LEN(aFiles[1, 5]), SUBSTR(aFiles[1, 5], 4, 1)
? "flag 1 keeps the names' case"
= ADIR(aFiles, cFolder + "trovane_adir_a.txt", "", 1)
? aFiles[1, 1]
? "no file: 0, and the array as it was"
aKept = "kept"
? ADIR(aKept, cFolder + "trovane_adir_nothing_*.txt"), aKept
? "folders only with D; . and .. among them"
nAll = ADIR(aAll, cFolder + "*.*", "D")
? ASCAN(aAll, ".") > 0, ASCAN(aAll, "..") > 0
nPlain = ADIR(aPlain, cFolder + "*.*")
? ASCAN(aPlain, "..") = 0
ERASE (cFolder + "trovane_adir_a.txt")
ERASE (cFolder + "trovane_adir_b.txt")

? "the failing forms"
? ASUBSCRIPT(aGrid, 13, 1)
? ASUBSCRIPT(aGrid, 0, 1)
? ASUBSCRIPT(aGrid, 1, 3)
? ASUBSCRIPT(aList, 2, 2)
? ASUBSCRIPT(aGrid, 1)
? ASUBSCRIPT(nNoArray, 1, 1)
n = 5
? ASUBSCRIPT(n, 1, 1)
? ASUBSCRIPT("aGrid", 1, 1)
? AELEMENT(aGrid, 4, 1)
? AELEMENT(aGrid, 1, 5)
? AELEMENT(aGrid, 13)
? AERROR()
? AERROR(1)
? ADIR(aFiles, 5)
? ADIR(aFiles, "*.*", "X")
? ADIR(aFiles, "*.*", "V")
? ADIR(aFiles, "*.*", "", 3)
