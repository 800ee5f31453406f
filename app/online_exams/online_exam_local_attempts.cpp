// What the device keeps of the exams it took: its latest attempt of each exam (the
// submission's map) and the name and group typed at the last submission, each the signed-in
// account's own (nobody's under the device's keys).
#include "online_exams/online_exam_service.h"

#include "online_exams/online_exam_map_reading.h"
#include "online_exams/online_exams_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "online_exams/online_exams_preference_keys.h"
#include "services/device_state_scope.h"

namespace {
QString attemptKey(const QString &examId) { return online_exams_preferences::myAttempt.storedKey(examId); }
}  // namespace

std::optional<OnlineExamSubmission> OnlineExamService::loadLocalAttempt(const QString &examId) {
  try {
    const preference_aside::Reader reader{attemptKey(examId), QStringLiteral("OnlineExamService loadLocalAttempt"),
                                          preference_aside::noticeAbout(QStringLiteral(u"محاولتك في الاختبار"))};
    const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
    if (!stored.value) return std::nullopt;
    if (!stored.value->is_object()) {
      if (!stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("not a map"));
      return std::nullopt;
    }
    try {
      OnlineExamSubmission attempt = OnlineExamSubmission::fromMap(*stored.value);
      if (stored.keptAside) Preferences::setString(reader.key, json::dumpText(*stored.value));
      return attempt;
    } catch (const OnlineExamFormatError &e) {
      // A field of the wrong kind (a score no int holds): the attempt is kept aside whole before
      // the next attempt is written over it.
      if (!stored.keptAside) preference_aside::keepAside(reader, QString::fromUtf8(e.what()));
      return std::nullopt;
    }
  } catch (const std::exception &e) {
    qCWarning(lcOnlineExams).noquote() << "OnlineExamService.loadLocalAttempt error:" << QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

void OnlineExamService::saveLocalAttempt(const OnlineExamSubmission &submission) {
  try {
    Preferences::setString(attemptKey(submission.examId), json::dumpText(submission.toMap()));
  } catch (const std::exception &e) {
    qCWarning(lcOnlineExams).noquote() << "OnlineExamService.saveLocalAttempt error:" << QString::fromUtf8(e.what());
  }
}

void OnlineExamService::saveStudentProfile(const QString &group, const QString &name) {
  try {
    online_exams_preferences::studentName.set(name.trimmed());
    online_exams_preferences::studentGroup.set(group.trimmed());
  } catch (const std::exception &e) {
    qCWarning(lcOnlineExams).noquote() << "OnlineExamService.saveStudentProfile error:" << QString::fromUtf8(e.what());
  }
}

SavedStudentProfile OnlineExamService::loadSavedStudentProfile() {
  try {
    return {.group = online_exams_preferences::studentGroup.get(), .name = online_exams_preferences::studentName.get()};
  } catch (const std::exception &e) {
    qCWarning(lcOnlineExams).noquote() << "OnlineExamService.loadSavedStudentProfile error:"
                                       << QString::fromUtf8(e.what());
    return {};
  }
}
