// Why the reader could not open a file, told apart so the pupil knows what to do next: a
// password to type, a file that is not a PDF or is damaged (a copy worth removing and fetching
// again), one that has gone from the disk, or one locked in a way the reader cannot open.
#pragma once
#include <QString>
#include <optional>

class QPdfDocument;

struct ReaderOpenFailure {
  enum class Kind { passwordNeeded, wrongPassword, missing, notPdf, damaged, lockedOtherwise, unknown };
  Kind kind = Kind::unknown;
  // The Arabic sentence the page shows.
  QString sentence;

  bool asksForPassword() const { return kind == Kind::passwordNeeded || kind == Kind::wrongPassword; }
  // A copy that cannot be read as it is: removing it lets the library fetch it again.
  bool copyIsBroken() const { return kind == Kind::notPdf || kind == Kind::damaged; }
};

namespace reader_open_failure {
// The failure of a document that load() has just answered for; nothing when it is ready with at
// least one page. passwordTried: the load used a password the user typed.
std::optional<ReaderOpenFailure> of(const QPdfDocument &document, const QString &path, bool passwordTried);
}  // namespace reader_open_failure
