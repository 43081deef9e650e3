* A header for preprocessor.prg: constants, one built of others, and
* conditions nested in conditions.
#DEFINE HEADER_WIDTH 640
#DEFINE HEADER_AREA  HEADER_WIDTH * 480   && a #DEFINE may use earlier ones
#IF HEADER_WIDTH > 600
    #DEFINE HEADER_SIZE "wide"
    #IF .F.
        #DEFINE HEADER_NESTED "not this"
    #ELIF HEADER_WIDTH = 640
        #DEFINE HEADER_NESTED "the #ELIF"
    #ELSE
        #DEFINE HEADER_NESTED "nor this"
    #ENDIF
#ELSE
    #DEFINE HEADER_SIZE "narrow"
#ENDIF
