// Closing the window while the settings cannot be saved (a full disk, a folder that may not be
// written) would lose the changes the store keeps in memory. The user is asked first: free some
// space and try again, quit without them, or stay.
#pragma once
#include <functional>

class QWidget;

namespace unsaved_settings_guard {

// True when the window may close now: every change is on the disk (a last save is tried here).
// Otherwise the question opens over `window` and false is returned; `quit` runs once the user
// has chosen to quit, after a save that then succeeded or without saving.
bool mayCloseNow(QWidget *window, std::function<void()> quit);

}  // namespace unsaved_settings_guard
