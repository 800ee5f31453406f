// A theme switch cross-fades instead of flashing: the window as it looked is laid over it as
// a picture, the new theme is applied underneath, and the picture fades out.
#pragma once
#include <QWidget>
#include <functional>

namespace ThemeChangeFade {
constexpr int durationMs = 200;
// Runs apply at once; when root is on screen, also fades from its old look to the new one.
void run(QWidget *root, const std::function<void()> &apply);
}  // namespace ThemeChangeFade
