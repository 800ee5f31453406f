// The middle of a benchmark's timings: one slow run on a busy machine does not move it.
#pragma once
#include <QList>
#include <algorithm>

inline double median(QList<double> timings) {
  std::sort(timings.begin(), timings.end());
  return timings[timings.size() / 2];
}
