#include "initial_frame.h"

#include <algorithm>

InitialFrame ComputeInitialFrame(const std::optional<WorkArea> &workArea, double dpi) {
  const double s = dpi == 0 ? 1.0 : dpi / 96.0;
  int W = 1366, H = 768, L = 0, T = 0;
  if (workArea) {
    W = workArea->right - workArea->left;
    H = workArea->bottom - workArea->top;
    L = workArea->left;
    T = workArea->top;
  }
  const int w0 = static_cast<int>(W / s);
  const int h0 = static_cast<int>(H / s);
  const int w1 = w0 > 960 ? w0 - 48 : w0;
  const int h1 = h0 > 640 ? h0 - 48 : h0;
  InitialFrame frame;
  frame.width = std::clamp(w1, 960, 1280);
  frame.height = std::clamp(h1, 640, 800);
  frame.x = static_cast<int>(L / s);
  if (w0 > frame.width) frame.x += (w0 - frame.width) / 2;
  frame.y = static_cast<int>(T / s);
  if (h0 > frame.height) frame.y += (h0 - frame.height) / 2;
  frame.x = std::max(frame.x, 0);
  frame.y = std::max(frame.y, 0);
  return frame;
}
