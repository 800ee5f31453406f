// Qt ends the process with exit() when it loses its display (the X server went away), straight
// from inside the event loop: the loop never returns, and exit() would destroy the process's
// statics while the application, the main window and the services still live (a crash, with
// the queued writes lost). Qt says so in a warning first; on that warning the run is ended in
// order (the given steps: the queued writes saved, the services ended, the folder's lock given
// back) and the process leaves at once with exit code 1, as a run that lost its display failed.
#pragma once
#include <functional>

void EndInOrderIfTheDisplayIsLost(std::function<void()> endTheRun);
// The run ended in order the usual way: a later loss has nothing left to end.
void DisarmDisplayLossEnd();
