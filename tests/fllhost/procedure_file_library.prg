* A script without SET LIBRARY whose procedure file says SET LIBRARY
* itself: fllhost loads no library of its own first, so only Probe is
* listed, and nothing is said on standard error.
SET PROCEDURE TO fixtures/loads_probe.prg
DO LoadProbe
LIST FUNCTIONS
