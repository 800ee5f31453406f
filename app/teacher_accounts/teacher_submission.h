// One material submission as the cloud stores it in "submissions/{id}" (snake-case keys).
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

#include "platform/core/json.h"

struct DocumentSnapshot;

enum class SubmissionStatus { pending, approved, rejected };

namespace submission_status {
QString toString(SubmissionStatus status);
// "approved" and "rejected" in any letter case; anything else is pending.
SubmissionStatus fromString(const QString &text);
}  // namespace submission_status

// A stored key holds a value of the wrong kind.
class SubmissionFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TeacherSubmission {
  QString id;
  QString title;
  QString gradeId;
  QString gradeTitle;
  QString stage;
  QString term;
  QString materialType;
  QString teacherName;
  std::optional<QString> teacherPhone;
  std::optional<QString> teacherNotes;
  std::optional<QString> fileName;
  std::optional<qint64> fileSizeBytes;
  std::optional<QString> tempStoragePath;
  std::optional<QString> tempDownloadUrl;
  std::optional<QString> directLinkUrl;
  SubmissionStatus status = SubmissionStatus::pending;
  std::optional<QString> rejectionReason;
  std::optional<QString> publishedDriveUrl;
  QDateTime createdAt;
  QString deviceId;
  std::optional<QString> uid;
  std::optional<QString> email;

  // The id is the document's own; throws SubmissionFormatError for a key of the wrong kind.
  static TeacherSubmission fromDoc(const DocumentSnapshot &doc);
  // The whole document in the stored key order; created_at as a timestamp.
  Json toMap() const;
};
