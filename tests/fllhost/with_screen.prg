* exit: 1
* WITH object ... ENDWITH: .Name is a member of its object, read, set and
* nested; the object is evaluated once. The caught exception is an object
* too. WITH of a value that is no object is error 1924, a member it does
* not have 1734, as for obj.Name.
WITH _SCREEN
    ? "Caption:", .Caption
    .Caption = "Set in WITH"
    ? "_SCREEN.Caption:", _SCREEN.Caption
    .Left = .Left + 1
    ? "Width > 0:", .Width > 0
    IF .Caption = "Set"
        ? "a member in a condition"
    ENDIF
    TRY
        ? 1 / 0
    CATCH TO oEx
        WITH oEx
            ? "the inner WITH:", .ErrorNo, .Message
        ENDWITH
        ? "the outer again:", .Caption
    ENDTRY
    DO Elsewhere
    ? "after the procedure:", .Caption
    STORE "stored" TO .Caption
    ? "STORE ... TO .Name:", .Caption
    lcProperty = "Caption"
    .&lcProperty = "by macro"
    ? "a member by macro substitution:", .&lcProperty
    ? .NoSuchProperty
ENDWITH
WITH 5
    ? "not printed"
ENDWITH
? "the end"

PROCEDURE Elsewhere
    WITH _SCREEN
        .Caption = "from a procedure"
    ENDWITH
ENDPROC
