* trovane.h: constants for host code that uses Trovane.fll.
* #INCLUDE it in every program that calls the library's functions or
* answers its commands:   #INCLUDE trovane.h
* Every number below is one that host code passes to the library's
* functions or gets back from them (see docs/functions.md).

#IFNDEF TROVANE_H
#DEFINE TROVANE_H .T.

* The library file, loaded with SET LIBRARY TO (TROVANE_LIBRARY) ADDITIVE.
#DEFINE TROVANE_LIBRARY            "Trovane.fll"

* _TROVANE_SETMOUSEEVENT(nFlags, nX, nY): Windows' mouse-event flags,
* passed to Windows unchanged; they may be added together.
#DEFINE TROVANE_MOUSE_MOVE         0x0001
#DEFINE TROVANE_MOUSE_LEFTDOWN     0x0002
#DEFINE TROVANE_MOUSE_LEFTUP       0x0004
#DEFINE TROVANE_MOUSE_RIGHTDOWN    0x0008
#DEFINE TROVANE_MOUSE_RIGHTUP      0x0010
#DEFINE TROVANE_MOUSE_MIDDLEDOWN   0x0020
#DEFINE TROVANE_MOUSE_MIDDLEUP     0x0040
#DEFINE TROVANE_MOUSE_ABSOLUTE     0x8000
* With TROVANE_MOUSE_ABSOLUTE, nX and nY run from 0 to this across the
* screen (the primary monitor).
#DEFINE TROVANE_MOUSE_ABSOLUTE_MAX 65535

* _TROVANE_SETTRANSPARENCY(nHwnd, nOn): the layered style off or on (any
* number other than 0 counts as on).
#DEFINE TROVANE_TRANSPARENCY_OFF   0
#DEFINE TROVANE_TRANSPARENCY_ON    1

* _TROVANE_GETGRADCOLOR(nFactor) and _TROVANE_GETGRADCOLOREXPAND(nFactor):
* the ends of the blend (the highlight or menu colour at 0, the window
* background or black at 1).
#DEFINE TROVANE_BLEND_START        0
#DEFINE TROVANE_BLEND_END          1

* _TROVANE_GETPRIVSTR(): the longest value it reads back, in characters.
#DEFINE TROVANE_PROFILE_LONGEST    499

* _TROVANE_GETMAINHWND(), _TROVANE_GETWINDOWHWND() and the window
* functions: no window.
#DEFINE TROVANE_NO_WINDOW          0

* The codes of the host's own event stream that the handler switched on by
* _TROVANE_MOUSEACTIVATE() acts on; it answers 0 to every other code.
#DEFINE TROVANE_HOSTEVENT_ANSWERED 2    && answered with 1, nothing run
#DEFINE TROVANE_HOSTEVENT_HIDE_9   9    && runs _Trovane_HideAllBands(1)
#DEFINE TROVANE_HOSTEVENT_HIDE_11  11   && runs _Trovane_HideAllBands(1)
#DEFINE TROVANE_HOSTEVENT_HIDE_13  13   && runs _Trovane_HideAllBands(1)
#DEFINE TROVANE_HOSTEVENT_PARENT   15   && runs _Trovane_MouseInParentWindow()
#DEFINE TROVANE_HOSTEVENT_HIDE_17  17   && runs _Trovane_HideAllBands(2)

* The arguments that the library's commands pass to the component.
#DEFINE TROVANE_ACTIMENU_ALT       1    && _Trovane_ActiMenu(1): Alt pressed and released alone
#DEFINE TROVANE_HIDE_CLICK         1    && _Trovane_HideAllBands(1): a frame click, host events 9, 11, 13
#DEFINE TROVANE_HIDE_HOSTEVENT_17  2    && _Trovane_HideAllBands(2): host event 17
* _Trovane_HideAllBands() without an argument: a move, a resize, the
* application's deactivation, a change of colours or settings.

#ENDIF
