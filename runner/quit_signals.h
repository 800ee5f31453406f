// The desktop session ending, or a terminal's Ctrl+C, as a quit: SIGTERM, SIGHUP and SIGINT end
// the run as a closed window does (the event loop returns and the run ends in order) instead
// of killing the process mid-write. The handler only writes the signal's number into a pipe,
// which the event loop reads; a second signal of the same kind, once the first was taken, has
// its default effect, so a run that does not end can still be stopped. Unix only; elsewhere
// it does nothing.
#pragma once

void QuitOnSessionSignals();
