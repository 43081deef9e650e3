* exit: 1
* serial
* _SCREEN.ScaleMode: 3, pixels, as the host's _SCREEN starts; 0, foxels,
* the system font's average character (its width across, its height down).
* Left, Top, Width and Height read and set in that unit.
DECLARE INTEGER GetDialogBaseUnits IN user32
nAcross = BITAND(GetDialogBaseUnits(), 0xFFFF)
nDown = BITRSHIFT(GetDialogBaseUnits(), 16)
? _SCREEN.ScaleMode, _SCREEN.Left, _SCREEN.Top
nWidth = _SCREEN.Width
nHeight = _SCREEN.Height
_SCREEN.ScaleMode = 0
? _SCREEN.ScaleMode
? _SCREEN.Left = ROUND(120 / nAcross, 3), _SCREEN.Top = ROUND(80 / nDown, 3)
? _SCREEN.Width = ROUND(nWidth / nAcross, 3), _SCREEN.Height = ROUND(nHeight / nDown, 3)
* Set in foxels: whole pixels, rounded.
_SCREEN.Left = 20
_SCREEN.Top = 10.4
_SCREEN.ScaleMode = 3
? _SCREEN.Left = 20 * nAcross, _SCREEN.Top = ROUND(10.4 * nDown, 0)
_SCREEN.Left = 120
_SCREEN.Top = 80
? "> the host's errors"
_SCREEN.ScaleMode = 1
_SCREEN.ScaleMode = "pixels"
? _SCREEN.ScaleMode
