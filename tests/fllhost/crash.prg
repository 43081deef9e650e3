* exit: 3
* A fault inside a library function ends the run at once, with one line
* naming the exception, its address and the module, and exit status 3:
* no crash debugger starts and nothing waits.
SET PATH TO (HOME())   && the libraries are beside fllhost.exe
SET LIBRARY TO Probe
? "before the fault"
?? " and the line it leaves open"
_PROBE_FAULT()
? "never printed"
