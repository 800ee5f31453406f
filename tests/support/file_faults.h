// Faults of the file system for the stores' fault tests: a folder or file the user may not
// write, and a disk that fills up.
#pragma once
#include <QString>
#include <QtGlobal>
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

// A real small file system: a tmpfs of `bytes` mounted on a fresh empty folder until the object
// goes. fill() takes every byte still free, as another program filling the disk would, and
// makeRoom() gives them back. Mounting needs the right to (root, or a user allowed to mount);
// where the machine refuses, mounted() is false and skipReason() says why, for GTEST_SKIP.
class SmallDisk {
 public:
  explicit SmallDisk(qint64 bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk &) = delete;
  SmallDisk &operator=(const SmallDisk &) = delete;

  bool mounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  // The mount point; a folder of its own inside it keeps a test's files apart from the filler.
  QString path() const { return path_; }
  void fill();
  void makeRoom();
  qint64 freeBytes() const;

 private:
  QString path_;
  QString skipReason_;
  bool mounted_ = false;
};

// A limit on file size, not a full disk: no file of this process may grow past `bytes` until
// the object goes (writes past it fail instead of raising the signal). Where a real full disk
// can be had, SmallDisk is the truer fault.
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
