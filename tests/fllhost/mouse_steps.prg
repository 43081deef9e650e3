* serial
* Relative moves pass through the pointer speed and acceleration settings,
* as on Windows: with the default settings a step above 6 pixels is doubled,
* so _TROVANE_SETMOUSEEVENT(1, 10, 0) moves 20 pixels and (1, 3, 0) moves 3.
* 0x8001 is an absolute move, where 0 to 65535 span the screen.
_TROVANE_SETMOUSEEVENT(32769, 32768, 32768)
nX = _TROVANE_MOUSEPOSHOR()
_TROVANE_SETMOUSEEVENT(1, 10, 0)
? "_TROVANE_SETMOUSEEVENT(1, 10, 0) moved", _TROVANE_MOUSEPOSHOR() - nX
nX = _TROVANE_MOUSEPOSHOR()
_TROVANE_SETMOUSEEVENT(1, 3, 0)
? "_TROVANE_SETMOUSEEVENT(1, 3, 0) moved", _TROVANE_MOUSEPOSHOR() - nX
nX = _TROVANE_MOUSEPOSHOR()
_TROVANE_SETMOUSEEVENT(1, -10, 0)
? "_TROVANE_SETMOUSEEVENT(1, -10, 0) moved", _TROVANE_MOUSEPOSHOR() - nX
