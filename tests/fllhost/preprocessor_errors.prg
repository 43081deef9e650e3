* exit: 2
* The preprocessor's mistakes are syntax errors, each where it stands.
#INCLUDE no_such_header.h
#INCLUDE
#INCLUDE preprocessor_errors.prg
#DEFINE
#IF nVariable > 1
#ENDIF
#IF LEN("x") = 1
#ENDIF
#IF "text"
#ENDIF
#IFDEF
#ENDIF
#IF .T.
