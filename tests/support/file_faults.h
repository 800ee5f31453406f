// Faults of the file system for the stores' fault tests: a folder or file the user may not
// write, and a disk that fills up.
#pragma once
#include <QString>
#include <sys/resource.h>

namespace file_faults {

// Root may write any file whatever its mode, so a test of read-only files run as root starts
// itself again in a child process that has given up that right. Returns true where the test
// body is to run (here, or in that child); false in the parent, once the child's result has
// been checked.
bool runWithoutRootFileRights();

// Makes `path` read-only (folder: r-x, file: r--) until the object goes; the mode is put back.
class ReadOnly {
 public:
  explicit ReadOnly(const QString &path);
  ~ReadOnly();
  ReadOnly(const ReadOnly &) = delete;
  ReadOnly &operator=(const ReadOnly &) = delete;

 private:
  QString path_;
  unsigned mode_ = 0;
};

// A full disk: no file of this process may grow past `bytes` until the object goes (writes
// past it fail as on a full disk instead of raising the signal).
class DiskFull {
 public:
  explicit DiskFull(long bytes);
  ~DiskFull();
  DiskFull(const DiskFull &) = delete;
  DiskFull &operator=(const DiskFull &) = delete;

 private:
  rlimit saved_{};
};

}  // namespace file_faults
