* exit: 2
* A class that its file does not close.
? "main program"

DEFINE CLASS Open AS Custom
    nCount = 0
    PROCEDURE Go
    ENDPROC
