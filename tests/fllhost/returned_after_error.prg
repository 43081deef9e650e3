* exit: 1
* An error reported wins over a number RETURNed: exit code 1, not 4.
? UNDEFINED_NAME
RETURN 5
