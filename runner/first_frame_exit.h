// For measuring start-up: with TARNAVELO_EXIT_AT_FIRST_FRAME set in the environment the process
// ends as soon as the main window's first frame is painted, so a profiler or a timer around the
// process sees exactly the work that comes before the first window. The data folder's lock and
// socket stay behind as a killed copy leaves them, and the next start takes them over. Unset, it
// does nothing.
#pragma once

class QWidget;

void ExitAtFirstFrameIfMeasuring(QWidget &window);
