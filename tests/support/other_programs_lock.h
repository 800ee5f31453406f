// Another program's hold on the app's store file, as a database browser or a backup tool takes
// it: a transaction that writes (others may still read), or, in exclusive mode, one that keeps
// even readers out. A real SQLite lock on the file; it lets go when it goes.
#pragma once
#include <QString>

class OtherProgramsLock {
 public:
  OtherProgramsLock(const QString &storePath, bool exclusive);
  ~OtherProgramsLock();
  OtherProgramsLock(const OtherProgramsLock &) = delete;
  OtherProgramsLock &operator=(const OtherProgramsLock &) = delete;

  bool held() const { return held_; }
  void release();

 private:
  QString connection_;
  bool held_ = false;
};
