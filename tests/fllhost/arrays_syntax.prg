* exit: 2
* The forms of arrays that the host's compiler refuses, each named.
PRIVATE aList(3)
DIMENSION aList
DIMENSION aList(1, 2, 3)
? aList[1
x = Twice(@5)
? @x
