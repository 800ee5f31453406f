// The first frame of the main window, in logical pixels (1/96 inch).
#pragma once
#include <optional>

struct WorkArea {  // physical pixels
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct InitialFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const InitialFrame &) const = default;
};

// The primary monitor's work area (nullopt when it cannot be read: 1366 x 768 at the origin)
// and its DPI (0 counts as 96). The frame keeps a margin of 48 on large screens, stays within
// 960..1280 x 640..800, is centred on the work area and never starts above or left of it.
InitialFrame ComputeInitialFrame(const std::optional<WorkArea> &workArea, double dpi);
