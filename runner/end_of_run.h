// The end of a run, once the event loop has returned and the main window is gone, in a fixed
// order while the application object still lives: what the closed screens left queued runs (the
// tasks that waited on them finish, what they deleted later goes), the work on worker threads
// finishes, the queued writes reach the disk, the browser sign-in's callback server closes, and
// the platform services end in the reverse of the order they were made (desktop_services.h). Nothing of ours is left
// for a static to end after main() returns, when Qt's drivers and the event dispatcher are already gone.
#pragma once

void EndTheRun();
