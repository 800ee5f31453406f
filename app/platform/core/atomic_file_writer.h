// The one way the app writes a file whole: the bytes go to a temporary file beside it, every
// write, the flush and the sync to disk are checked, and only then does the temporary file take
// the file's name, in one step. A failure anywhere leaves the file that was there as it was (never
// shorter, never empty) and removes the temporary file; the result says why, a full disk told
// apart from a file or folder that may not be written.
//
// A bare QSaveFile is not enough: its commit() reports success when the last of its buffered
// bytes could not be written (a full disk at the final flush), and renames the short file over
// the old one.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <optional>

struct FileWriteResult {
  enum class Failure { none, diskFull, notWritable, other };
  Failure failure = Failure::none;
  // Which step failed, on which file, in the system's words: for the log.
  QString detail;

  bool ok() const { return failure == Failure::none; }
  bool diskFull() const { return failure == Failure::diskFull; }
  // Why the named file was not saved, in Arabic, to follow "تعذر حفظ الملف: ": that the disk is
  // full and nothing half-written was left, that the folder may not be written, or that the
  // file could not be written.
  QString reasonFor(const QString &fileName) const;
};

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const QString &path);
  // An unfinished write is cancelled: the temporary file goes, the file stays as it was.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

  // Opens the temporary file. Refused for a file that exists and may not be written (its owner
  // made it read-only), as for a folder that may not be written.
  FileWriteResult open();
  // Appends a piece. After a failure every later call gives that first failure again.
  FileWriteResult write(QByteArrayView piece);
  // Flushes and syncs the temporary file, then puts it in the file's place.
  FileWriteResult commit();
  void cancel();

  // Writes past this many bytes fail as a full disk does (tests of the callers that cannot
  // have a real full disk); nullopt writes normally.
  void setWriteLimitForTesting(std::optional<qint64> bytes) { writeLimit_ = bytes; }

  // The whole of `bytes` as the file at `path`.
  static FileWriteResult writeWhole(const QString &path, QByteArrayView bytes,
                                    std::optional<qint64> writeLimitForTesting = std::nullopt);
  // A copy of the file at `source` as the file at `destination`; a source that cannot be read
  // is a failure of another kind.
  static FileWriteResult copyWhole(const QString &source, const QString &destination,
                                   std::optional<qint64> writeLimitForTesting = std::nullopt);

 private:
  FileWriteResult fail(FileWriteResult::Failure failure, const QString &step, const QString &error);
  FileWriteResult failOnFile(const QString &step, qint64 bytesStillToWrite);

  QString path_;
  QFile temporary_;
  FileWriteResult result_;
  qint64 written_ = 0;
  std::optional<qint64> writeLimit_;
  bool open_ = false;
};
