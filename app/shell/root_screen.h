// Showing a finished screen on the root navigator, right to left.
#pragma once

class QWidget;

namespace root_screen {
// Pushes the screen on the root navigator; without one the screen is dropped.
void push(QWidget *screen);
}  // namespace root_screen
