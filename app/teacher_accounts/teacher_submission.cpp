/*
 * Turns a stored submission document into a TeacherSubmission and back. fromDoc reads each field
 * through small helpers that tell a missing or null key, which gets a default or none, from a
 * value of the wrong kind, which throws. toMap writes the same keys, with null for an absent
 * optional, so what it writes can be read again. Status and creation time are more forgiving:
 * unknown status text reads as pending, and an unreadable time becomes the present.
 */
#include "teacher_accounts/teacher_submission.h"

#include "platform/core/clock.h"
#include "platform/cloud/snapshot.h"
#include "platform/cloud/timestamp.h"

namespace {

// None for a missing or null key, the text for a string, and an exception naming the key for the
// rest; a number is not converted to text.
std::optional<QString> submissionText(const Json &data, const char *key) {
  const auto it = data.find(key);
  if (it == data.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw SubmissionFormatError(std::string("submission field ") + key + " is not text");
  return QString::fromStdString(it->get<std::string>());
}

// The fallback replaces a missing or null value, not an empty string: a title stored as "" stays
// empty.
QString submissionTextOr(const Json &data, const char *key, const QString &fallback) {
  return submissionText(data, key).value_or(fallback);
}

// An absent text becomes an explicit null, so the key stays in the document and submissionText
// reads it back as none.
Json nullableText(const std::optional<QString> &text) { return text ? Json(json::toStd(*text)) : Json(); }

// Tries a cloud timestamp, then ISO text, then falls back to the present. It does not throw for a
// bad date, so one such value does not cost the whole record; a record without a usable date gets
// a new time at each read.
QDateTime createdAtOf(const Json &data) {
  const auto it = data.find("created_at");
  if (it == data.end()) return Clock::now();
  if (const auto stamp = Timestamp::fromJson(*it)) return stamp->toDateTime();
  if (it->is_string()) {
    QDateTime parsed = QDateTime::fromString(QString::fromStdString(it->get<std::string>()), Qt::ISODateWithMs);
    if (parsed.isValid()) return parsed;
  }
  return Clock::now();
}

}  // namespace

namespace submission_status {

QString toString(SubmissionStatus status) {
  switch (status) {
    // With no default branch, a compiler can warn when a status is added to the enum and forgotten
    // here.
    case SubmissionStatus::approved:
      return QStringLiteral("approved");
    case SubmissionStatus::rejected:
      return QStringLiteral("rejected");
    case SubmissionStatus::pending:
      break;
  }
  return QStringLiteral("pending");
}

// toString's three words read back to the same status; "Approved" also gives approved, while an
// unknown word waits as pending and is never taken for a decision.
SubmissionStatus fromString(const QString &text) {
  const QString lower = text.toLower();
  if (lower == QLatin1String("approved")) return SubmissionStatus::approved;
  if (lower == QLatin1String("rejected")) return SubmissionStatus::rejected;
  return SubmissionStatus::pending;
}

}  // namespace submission_status

TeacherSubmission TeacherSubmission::fromDoc(const DocumentSnapshot &doc) {
  const Json &d = doc.data;
  TeacherSubmission s;
  // Taken from the document itself; the "id" that toMap also writes among the fields is not read.
  s.id = doc.id;
  s.title = submissionTextOr(d, "title", QStringLiteral(u"بدون عنوان"));
  s.gradeId = submissionTextOr(d, "grade_id", QString(0, QChar()));
  s.gradeTitle = submissionTextOr(d, "grade_title", QString(0, QChar()));
  s.stage = submissionTextOr(d, "stage", QString(0, QChar()));
  s.term = submissionTextOr(d, "term", QStringLiteral(u"ترم أول"));
  s.materialType = submissionTextOr(d, "material_type", QStringLiteral(u"مذكرة شرح"));
  s.teacherName = submissionTextOr(d, "teacher_name", QStringLiteral(u"معلم مجهول"));
  s.teacherPhone = submissionText(d, "teacher_phone");
  s.teacherNotes = submissionText(d, "teacher_notes");
  s.fileName = submissionText(d, "file_name");
  if (const auto size = d.find("file_size_bytes"); size != d.end() && !size->is_null()) {
    // A real is refused even when it is whole: 2048 is accepted, 2048.0 throws.
    if (!size->is_number_integer()) throw SubmissionFormatError("submission field file_size_bytes is not an integer");
    s.fileSizeBytes = size->get<qint64>();
  }
  s.tempStoragePath = submissionText(d, "temp_storage_path");
  s.tempDownloadUrl = submissionText(d, "temp_download_url");
  s.directLinkUrl = submissionText(d, "direct_link_url");
  // Text of an unknown status is tolerated, but a status that is not text still throws in
  // submissionText.
  s.status = submission_status::fromString(submissionText(d, "status").value_or(QString()));
  s.rejectionReason = submissionText(d, "rejection_reason");
  s.publishedDriveUrl = submissionText(d, "published_drive_url");
  s.createdAt = createdAtOf(d);
  s.deviceId = submissionTextOr(d, "device_id", QString(0, QChar()));
  s.uid = submissionText(d, "uid");
  s.email = submissionText(d, "email");
  return s;
}

// Keys must match those fromDoc looks up; a key renamed on one side would read back as its default
// without an error.
Json TeacherSubmission::toMap() const {
  Json map = Json::object();
  map["id"] = json::toStd(id);
  map["title"] = json::toStd(title);
  map["grade_id"] = json::toStd(gradeId);
  map["grade_title"] = json::toStd(gradeTitle);
  map["stage"] = json::toStd(stage);
  map["term"] = json::toStd(term);
  map["material_type"] = json::toStd(materialType);
  map["teacher_name"] = json::toStd(teacherName);
  map["teacher_phone"] = nullableText(teacherPhone);
  map["teacher_notes"] = nullableText(teacherNotes);
  map["file_name"] = nullableText(fileName);
  map["file_size_bytes"] = fileSizeBytes ? Json(*fileSizeBytes) : Json();
  map["temp_storage_path"] = nullableText(tempStoragePath);
  map["temp_download_url"] = nullableText(tempDownloadUrl);
  map["direct_link_url"] = nullableText(directLinkUrl);
  map["status"] = json::toStd(submission_status::toString(status));
  map["rejection_reason"] = nullableText(rejectionReason);
  map["published_drive_url"] = nullableText(publishedDriveUrl);
  // Written as a timestamp, the first form createdAtOf tries when reading.
  map["created_at"] = Timestamp::fromDateTime(createdAt).toJson();
  map["device_id"] = json::toStd(deviceId);
  map["uid"] = nullableText(uid);
  map["email"] = nullableText(email);
  return map;
}
