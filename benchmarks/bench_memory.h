// How much memory a benchmark's process holds, for the figures that have a memory goal (Linux;
// 0 and nothing done elsewhere).
#pragma once
#include <QFile>
#include <malloc.h>

// The most memory the process has held since the start or the last forgetPeak, in MB.
inline double peakResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

// Gives back the freed memory and starts the peak anew.
inline void forgetPeak() {
  malloc_trim(0);
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}
