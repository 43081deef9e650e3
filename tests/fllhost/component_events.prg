* serial
* The component skeleton as an application reaches it: its procedures made
* reachable with SET PROCEDURE, started, driven by real events, stopped.
* The library is beside fllhost.exe, which an application's path names.
SET PATH TO (HOME())
SET PROCEDURE TO ../../examples/component.prg ADDITIVE
DO TrovaneStart
PRESS ALT
MOVE MAIN TO 130, 90
RESIZE MAIN TO 600, 400
CLICK MAIN FRAME
DEACTIVATE MAIN
ACTIVATE MAIN
FIRE EVENT 9
FIRE EVENT 15
FIRE EVENT 17
FIRE EVENT 2
DO TrovaneStop
? "after the stop nothing runs:"
PRESS ALT
MOVE MAIN TO 120, 80
