* One of the runs that tests/fllhost/parallel_runs.sh starts at once: with
* the Alt hook on, a real Alt press must run the component's command.
_TROVANE_ALTACTIVATE()
PRESS ALT
