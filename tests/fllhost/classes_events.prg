* Events between objects: BINDEVENT() runs a handler's delegate with the
* event's arguments, before the event's code or after it (flag 1), only
* for RAISEEVENT() (flag 2), not inside itself (flag 4); UNBINDEVENTS()
* takes bindings back; a binding keeps neither object alive.
oPads = CREATEOBJECT("Pads")
oStatus = CREATEOBJECT("StatusLine")
? BINDEVENT(oPads, "Select", oStatus, "Before"), BINDEVENT(oPads, "Select", oStatus, "After", 1), ;
    BINDEVENT(oPads, "Select", oStatus, "Raised", 2), BINDEVENT(oPads, "Select", oStatus, "Before")
oPads.Select(3)
? RAISEEVENT(oPads, "Select", 4)
* The delegate calls the event again: with flag 4 it does not run inside
* itself.
oEcho = CREATEOBJECT("Echo")
? BINDEVENT(oPads, "Select", oEcho, "Again", 4)
oPads.Select(5)
? UNBINDEVENTS(oPads, "Select", oStatus, "Before"), UNBINDEVENTS(oEcho)
oPads.Select(6)
? UNBINDEVENTS(oStatus)
oPads.Select(7)
* The handler released: the binding goes with it.
? BINDEVENT(oPads, "Select", oStatus, "Before")
oStatus = .NULL.
oPads.Select(8)
TRY
    ? BINDEVENT(oPads, "NoSuchEvent", oPads, "Select")
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message
ENDTRY
TRY
    ? BINDEVENT(oPads, "Select", oPads, "NoSuchDelegate")
CATCH TO oEx
    ? oEx.ErrorNo, oEx.Message
ENDTRY

DEFINE CLASS Pads AS Custom
    PROCEDURE Select(nPad)
        ? "Select", m.nPad
    ENDPROC
ENDDEFINE

DEFINE CLASS StatusLine AS Custom
    PROCEDURE Before(nPad)
        ? "Before", m.nPad
    ENDPROC
    PROCEDURE After(nPad)
        ? "After", m.nPad
    ENDPROC
    PROCEDURE Raised(nPad)
        ? "Raised", m.nPad
    ENDPROC
    PROCEDURE Destroy
        ? "StatusLine Destroy"
    ENDPROC
ENDDEFINE

DEFINE CLASS Echo AS Custom
    PROCEDURE Again(nPad)
        ? "Again", m.nPad
        oPads.Select(m.nPad * 10)
    ENDPROC
ENDDEFINE
