* Classes of host code as a menu component keeps its state in them: an
* array property, methods that call each other through THIS, inheritance
* with DODEFAULT() and Class::Method(), ADD OBJECT members and Parent,
* Init that refuses, Destroy when the last reference goes, and the
* functions that look at objects.
SET PROCEDURE TO fixtures\menu_classes

* The state object: bars in an array property, the selection wrapping
* around at both ends.
oMenu = CREATEOBJECT("BarList", "File", 3)
? oMenu.Class, oMenu.BaseClass, oMenu.ParentClass, oMenu.Name, VARTYPE(oMenu), TYPE("oMenu")
oMenu.AddBar("Open")
oMenu.AddBar("Save")
oMenu.AddBar("Exit")
? ALEN(oMenu.aBars), oMenu.aBars[1], oMenu.aBars(3), oMenu.nCount
oMenu.Move(-1)
? oMenu.nSelected, oMenu.Current()
oMenu.Move(1)
oMenu.Move(1)
? oMenu.nSelected, oMenu.Current()
* WITH an object of a class, inside its method and outside.
oMenu.Reset()
WITH oMenu
    ? .nSelected, .aBars[2], .Current()
ENDWITH
* Each object has its own array: a second menu leaves the first as it is.
oOther = CREATEOBJECT("BarList", "Edit", 1)
oOther.AddBar("Undo")
? oOther.aBars[1], oMenu.aBars[1], ALEN(oOther.aBars), ALEN(oMenu.aBars)
oOther.aBars[1] = "Redo"
? oOther.aBars[1], oMenu.aBars[1]

* A class made from one defined in code: DODEFAULT() runs the parent's
* method with arguments, Class::Method() a named one's, for the same THIS.
oLogged = CREATEOBJECT("LoggedBarList", "View")
? oLogged.Class, oLogged.ParentClass, oLogged.BaseClass, oLogged.cTitle, ALEN(oLogged.aBars)
oLogged.AddBar("Zoom")
? oLogged.nCount, oLogged.aBars[1], oLogged.cLog

* ADD OBJECT: the members are made and their Init runs before the
* container's; Parent reaches the container, whose Init sees them.
oBar = CREATEOBJECT("MenuBar")
? oBar.oFile.Name, oBar.oFile.cTitle, oBar.oEdit.cTitle, oBar.oFile.Parent.Name
oBar.oEdit.Notify()
? oBar.nNotified, oBar.oEdit.Parent.oFile.cTitle

* Init that returns .F. refuses the object: .NULL., and no Destroy runs.
oRefused = CREATEOBJECT("Refusing", .F.)
? ISNULL(oRefused), VARTYPE(oRefused)
oKept = CREATEOBJECT("Refusing", .T.)
? VARTYPE(oKept)
* A member that refuses refuses its container, however deep it stands.
? ISNULL(CREATEOBJECT("RefusingDeep"))

* Destroy runs once the last reference goes, after the statement that let
* it go: a second reference keeps the object; the container's Destroy
* comes before its members'.
oSame = oBar
RELEASE oBar
? "oBar released, oSame still holds it:", oSame.oFile.cTitle
oSame = .NULL.
? "after the last reference"
MakeAndDrop()
? "MakeAndDrop returned"
oKept = 5
? "oKept replaced"

* The functions that look at objects.
oProbe = CREATEOBJECT("Probe")
ADDPROPERTY(oProbe, "cAdded", "x")
ADDPROPERTY(oProbe, "aAdded[2]", 0)
oProbe.AddProperty("nByMethod", 7)
oProbe.nPlain = 2
? oProbe.cAdded, ALEN(oProbe.aAdded), oProbe.aAdded[2], oProbe.nByMethod
LOCAL ARRAY aCases[9, 2]
aCases[1, 1] = "nPlain"
aCases[2, 1] = "nUntouched"
aCases[3, 1] = "nGuarded"
aCases[4, 1] = "cAdded"
aCases[5, 1] = "Report"
aCases[6, 1] = "Init"
aCases[7, 1] = "Class"
aCases[8, 1] = "Name"
aCases[9, 1] = "nNowhere"
? "member", "changed", "read-only", "protected", "type", "user", "there", "inherited"
FOR i = 1 TO ALEN(aCases, 1)
    cName = aCases[i, 1]
    ? cName, PEMSTATUS(oProbe, cName, 0), PEMSTATUS(oProbe, cName, 1), PEMSTATUS(oProbe, cName, 2), ;
        PEMSTATUS(oProbe, cName, 3), PEMSTATUS(oProbe, cName, 4), PEMSTATUS(oProbe, cName, 5), PEMSTATUS(oProbe, cName, 6)
ENDFOR
? AMEMBERS(aProps, oProbe)
? aProps[1], aProps[ALEN(aProps)]
nAll = AMEMBERS(aAll, oProbe, 1)
FOR i = 1 TO nAll
    ?? " " + aAll[i, 1] + ":" + aAll[i, 2]
ENDFOR
?
? oProbe.SeenInside()
? REMOVEPROPERTY(oProbe, "cAdded"), PEMSTATUS(oProbe, "cAdded", 5), REMOVEPROPERTY(oProbe, "nPlain")
? AMEMBERS(aObjects, CREATEOBJECT("MenuBar"), 2), aObjects[1], aObjects[2]
oEmpty = CREATEOBJECT("Empty")
? AMEMBERS(aNone, oEmpty), TYPE("aNone")
ADDPROPERTY(oEmpty, "x", 1)
oEmpty2 = CREATEOBJECT("Empty")
? COMPOBJ(oEmpty, oEmpty2)
ADDPROPERTY(oEmpty2, "x", 1)
? COMPOBJ(oEmpty, oEmpty2), COMPOBJ(oMenu, oOther), COMPOBJ(CREATEOBJECT("Tracker"), CREATEOBJECT("Tracker"))

* Classes from other files: SET PROCEDURE's and NEWOBJECT()'s.
oShipped = NEWOBJECT("Shipped", "fixtures\menu_classes.prg", "", "the test")
? oShipped.cFrom
oTracker = CREATEOBJECT("tracker")
? oTracker.Class, oTracker.nSeen

* Members added and taken away while it runs: AddObject(), NewObject()
* (from a file), RemoveObject(), whose member's Destroy runs then.
oHolder = CREATEOBJECT("Custom")
? oHolder.AddObject("oPad", "Noisy", "added"), oHolder.oPad.cWho, oHolder.oPad.Parent.Class, oHolder.oPad.Name
? oHolder.NewObject("oShipped", "Shipped", "fixtures\menu_classes.prg", "", "NewObject")
? AMEMBERS(aMembers, oHolder, 2), aMembers[1], aMembers[2]
? oHolder.RemoveObject("oPad"), PEMSTATUS(oHolder, "oPad", 5)

PROCEDURE MakeAndDrop
    LOCAL oLocal
    oLocal = CREATEOBJECT("Noisy", "local")
    ? "MakeAndDrop ends"
ENDPROC

DEFINE CLASS BarList AS Custom
    cTitle = ""
    nCount = 0
    nSelected = 1
    DIMENSION aBars[1]
    PROCEDURE Init(cTitle, nRoom)
        THIS.cTitle = m.cTitle
        DIMENSION THIS.aBars[m.nRoom]
    ENDPROC
    PROCEDURE AddBar(cPrompt)
        THIS.nCount = THIS.nCount + 1
        IF THIS.nCount > ALEN(THIS.aBars)
            DIMENSION THIS.aBars[THIS.nCount]
        ENDIF
        THIS.aBars[THIS.nCount] = m.cPrompt
    ENDPROC
    PROCEDURE Move(nStep)
        THIS.nSelected = THIS.Wrapped(THIS.nSelected + m.nStep)
    ENDPROC
    FUNCTION Current
        RETURN THIS.aBars[THIS.nSelected]
    ENDFUNC
    PROCEDURE Reset
        WITH THIS
            .nSelected = 2
        ENDWITH
    ENDPROC
    PROTECTED FUNCTION Wrapped(nAt)
        RETURN IIF(m.nAt < 1, THIS.nCount, IIF(m.nAt > THIS.nCount, 1, m.nAt))
    ENDFUNC
ENDDEFINE

DEFINE CLASS LoggedBarList AS BarList
    cLog = ""
    PROCEDURE Init(cTitle)
        THIS.cLog = "init;"
        DODEFAULT(m.cTitle, 2)
    ENDPROC
    PROCEDURE AddBar(cPrompt)
        THIS.cLog = THIS.cLog + "add " + m.cPrompt + ";"
        BarList::AddBar(UPPER(m.cPrompt))
    ENDPROC
ENDDEFINE

DEFINE CLASS Noisy AS Custom
    cWho = ""
    PROCEDURE Init(cWho)
        THIS.cWho = m.cWho
    ENDPROC
    PROCEDURE Destroy
        ? "Destroy", THIS.Class, THIS.cWho
    ENDPROC
ENDDEFINE

DEFINE CLASS MenuPad AS Noisy
    cTitle = ""
    PROCEDURE Init
        ? "Init", THIS.Name, "of", THIS.Parent.Class
        DODEFAULT(THIS.Name)
    ENDPROC
    PROCEDURE Notify
        THIS.Parent.nNotified = THIS.Parent.nNotified + 1
    ENDPROC
ENDDEFINE

DEFINE CLASS MenuBar AS Noisy
    nNotified = 0
    ADD OBJECT oFile AS MenuPad WITH cTitle = "File"
    ADD OBJECT oEdit AS MenuPad WITH cTitle = "Edit"
    PROCEDURE Init
        ? "Init MenuBar, its pads:", THIS.oFile.cTitle, THIS.oEdit.cTitle
        DODEFAULT("bar")
    ENDPROC
ENDDEFINE

DEFINE CLASS Refusing AS Noisy
    PROCEDURE Init(lKeep)
        RETURN m.lKeep
    ENDPROC
ENDDEFINE

DEFINE CLASS RefusingMember AS Custom
    ADD OBJECT oRefusing AS Refusing WITH cWho = "member"
ENDDEFINE

DEFINE CLASS RefusingDeep AS Custom
    ADD OBJECT oMiddle AS RefusingMember
ENDDEFINE

DEFINE CLASS Probe AS Custom
    nPlain = 1
    nUntouched = 1
    PROTECTED nGuarded
    nGuarded = 3
    PROCEDURE Report
    ENDPROC
    FUNCTION SeenInside
        RETURN PEMSTATUS(THIS, "nGuarded", 5)
    ENDFUNC
ENDDEFINE
