* The compiler's preprocessor as headers use it: #INCLUDE (beside the
* script, also twice), #DEFINE in any case, #IF, #IFDEF, #IFNDEF, #ELIF,
* #ELSE, #ENDIF and #UNDEF. Text in quotes is never replaced.
#INCLUDE preprocessor.h
#INCLUDE "../../examples/trovane.h"
#INCLUDE ../../examples/trovane.h
#DEFINE GREETING "hello"
? GREETING, greeting, "GREETING", HEADER_AREA, HEADER_SIZE, HEADER_NESTED
? TROVANE_MOUSE_MOVE + TROVANE_MOUSE_ABSOLUTE, TRANSFORM(TROVANE_MOUSE_ABSOLUTE, "@0"), TROVANE_LIBRARY
? TROVANE_HOSTEVENT_PARENT, TROVANE_HIDE_HOSTEVENT_17, TROVANE_H
#IFDEF GREETING
? "#IFDEF of a defined name"
#ELSE
? "not printed"
#ENDIF
#IFNDEF GREETING
? "not printed"
#ENDIF
#UNDEF GREETING
#IFNDEF GREETING
? "#UNDEF took it away"
#ENDIF
#IF 0
? "not printed", and neither is a syntax error (
#ENDIF
#IF TROVANE_MOUSE_MOVE = 1 AND HEADER_SIZE == "wide"
? "#IF with constants"
#ENDIF
