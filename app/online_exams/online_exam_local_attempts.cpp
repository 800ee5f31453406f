// What the device keeps of the exams it took: its latest attempt of each exam (the
// submission's map) and the name and group typed at the last submission.
#include "online_exams/online_exam_service.h"

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace {
QString attemptKey(const QString &examId) { return QStringLiteral("online_exam_my_attempt_") + examId; }
}  // namespace

std::optional<OnlineExamSubmission> OnlineExamService::loadLocalAttempt(const QString &examId) {
  try {
    const std::optional<QString> stored = Preferences::getString(attemptKey(examId));
    if (!stored || stored->isEmpty()) return std::nullopt;
    const std::optional<Json> map = json::parse(*stored);
    if (!map || !map->is_object()) return std::nullopt;
    return OnlineExamSubmission::fromMap(*map);
  } catch (const std::exception &e) {
    logging::error(QStringLiteral("OnlineExamService"), QStringLiteral("loadLocalAttempt"),
                   QString::fromUtf8(e.what()));
    return std::nullopt;
  }
}

void OnlineExamService::saveLocalAttempt(const OnlineExamSubmission &submission) {
  try {
    Preferences::setString(attemptKey(submission.examId), json::dumpText(submission.toMap()));
  } catch (const std::exception &e) {
    logging::error(QStringLiteral("OnlineExamService"), QStringLiteral("saveLocalAttempt"),
                   QString::fromUtf8(e.what()));
  }
}

namespace {
const QString kNameKey = QStringLiteral("online_exam_student_name");
const QString kGroupKey = QStringLiteral("online_exam_student_group");
}  // namespace

void OnlineExamService::saveStudentProfile(const QString &group, const QString &name) {
  try {
    Preferences::setString(kNameKey, name.trimmed());
    Preferences::setString(kGroupKey, group.trimmed());
  } catch (const std::exception &e) {
    logging::error(QStringLiteral("OnlineExamService"), QStringLiteral("saveStudentProfile"),
                   QString::fromUtf8(e.what()));
  }
}

SavedStudentProfile OnlineExamService::loadSavedStudentProfile() {
  try {
    return {.group = Preferences::getString(kGroupKey, QString()), .name = Preferences::getString(kNameKey, QString())};
  } catch (const std::exception &e) {
    logging::error(QStringLiteral("OnlineExamService"), QStringLiteral("loadSavedStudentProfile"),
                   QString::fromUtf8(e.what()));
    return {};
  }
}
