#include "study_tools/study_tools_service.h"

#include <climits>

#include "platform/core/clock.h"
#include "platform/core/preference_aside.h"
#include "platform/core/saturating_count.h"
#include "study_tools/study_tools_preference_keys.h"
#include "services/device_state_scope.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"

namespace {
const QString kReader = QStringLiteral("StudyToolsService");

struct StudyToolsState {
  bool initialised = false;
  QString account;  // whose stored values these are (empty: nobody signed in)
  std::optional<int> selected;
  int sessions = 0;
  QString sessionsDate;  // the local day the count belongs to
};

StudyToolsState &studyState() {
  static StudyToolsState state;
  return state;
}

QString studyToday() { return Clock::now().date().toString(Qt::ISODate); }

int clampTargetIndex(qint64 index) {
  const int last = static_cast<int>(StudyToolsService::defaultExams().size()) - 1;
  return static_cast<int>(std::clamp<qint64>(index, 0, last));
}

preference_aside::Reader studyReader(const PreferenceDeclaration &key) {
  return {key.storedKey(), kReader, preference_aside::noticeAbout(QStringLiteral(u"موعد الامتحان وفترات التركيز"))};
}
}  // namespace

const QList<ExamTarget> &StudyToolsService::defaultExams() {
  static const QList<ExamTarget> exams = {
      {QStringLiteral(u"امتحانات الثانوية العامة"), QStringLiteral(u"الصف الثالث الثانوي (الشهادة العامة)"),
       QDate(2027, 6, 14), QStringLiteral("workspace_premium")},
      {QStringLiteral(u"امتحانات الشهادة الإعدادية"), QStringLiteral(u"الصف الثالث الإعدادي"), QDate(2027, 1, 14),
       QStringLiteral("menu_book")},
      {QStringLiteral(u"امتحانات صفوف النقل الإعدادي والثانوي"), QStringLiteral(u"صفوف النقل الدراسي"),
       QDate(2027, 1, 11), QStringLiteral("menu_book")},
      {QStringLiteral(u"تقييمات وامتحانات المرحلة الابتدائية"), QStringLiteral(u"المرحلة الابتدائية (الصفوف 4 إلى 6)"),
       QDate(2027, 1, 10), QStringLiteral("school")},
      {QStringLiteral(u"تقييمات الأداء والتأسيس اللغوي"), QStringLiteral(u"الصفوف الأولى ورياض الأطفال"),
       QDate(2027, 1, 10), QStringLiteral("child_care")},
      {QStringLiteral(u"موسم الامتحانات والتقييمات المدرسية"), QStringLiteral(u"شامل لكافة المراحل والصفوف التعليمية"),
       QDate(2027, 1, 10), QStringLiteral("event")},
  };
  return exams;
}

std::optional<int> StudyToolsService::selectedExamIndex() {
  followCurrentAccount();
  return studyState().selected;
}

void StudyToolsService::load() {
  StudyToolsState &state = studyState();
  state = StudyToolsState();
  state.account = DeviceStateScope::currentAccount();
  // A stored pick past the list reads as its nearest end; the number itself is kept aside.
  const qint64 last = StudyToolsService::defaultExams().size() - 1;
  if (const auto index =
          preference_aside::readNearestWithin(studyReader(study_tools_preferences::selectedExamTarget), 0, last)) {
    state.selected = static_cast<int>(*index);
  }
  const QString date =
      preference_aside::readText(studyReader(study_tools_preferences::focusSessionsDate)).value_or(QString());
  // A count below 0 or past an int's range is kept aside and the day counts from 0 again.
  const qint64 count =
      preference_aside::readWholeNumber(studyReader(study_tools_preferences::focusSessionsToday), 0, INT_MAX)
          .value_or(0);
  state.sessionsDate = date;
  state.sessions = date == studyToday() ? static_cast<int>(count) : 0;
  state.initialised = true;
}

QCoro::Task<> StudyToolsService::init() {
  followCurrentAccount();
  co_return;
}

void StudyToolsService::followCurrentAccount() {
  if (!studyState().initialised || studyState().account != DeviceStateScope::currentAccount()) load();
}

ExamTarget StudyToolsService::activeExamTargetFor(std::optional<int> selected, UserRole role,
                                                  const std::optional<QString> &gradeId, const QString &gradeTitle) {
  const QList<ExamTarget> &exams = defaultExams();
  if (selected && *selected >= 0 && *selected < exams.size()) return exams.at(*selected);
  if (role == UserRole::teacher) return exams.at(5);
  if (!gradeId) return exams.at(0);
  const QString id = gradeId->toLower();
  if (id == QLatin1String("s3")) return exams.at(0);
  if (id == QLatin1String("s1") || id == QLatin1String("s2"))
    return {QStringLiteral(u"امتحانات المرحلة الثانوية"), gradeTitle, QDate(2027, 1, 11),
            QStringLiteral("workspace_premium")};
  if (id == QLatin1String("m3")) return exams.at(1);
  if (id == QLatin1String("m1") || id == QLatin1String("m2"))
    return {QStringLiteral(u"امتحانات المرحلة الإعدادية"), gradeTitle, QDate(2027, 1, 11), QStringLiteral("menu_book")};
  if (id.startsWith(QLatin1Char('p')))
    return {QStringLiteral(u"تقييمات وامتحانات المرحلة الابتدائية"), gradeTitle, QDate(2027, 1, 10),
            QStringLiteral("school")};
  return {QStringLiteral(u"تقييمات الأداء والتأسيس اللغوي"), gradeTitle, QDate(2027, 1, 10),
          QStringLiteral("child_care")};
}

ExamTarget StudyToolsService::getActiveExamTarget() {
  const auto &preferred = GradePreferenceService::currentGradeNotifier().value();
  return activeExamTargetFor(selectedExamIndex(), UserRoleService::currentRoleNotifier().value(),
                             preferred ? std::optional<QString>(preferred->gradeId) : std::nullopt,
                             preferred ? preferred->gradeTitle : QString());
}

QCoro::Task<> StudyToolsService::selectExam(int index) {
  const int clamped = clampTargetIndex(index);
  followCurrentAccount();
  studyState().selected = clamped;
  study_tools_preferences::selectedExamTarget.set(clamped);
  co_return;
}

void StudyToolsService::countCompletedSession() {
  followCurrentAccount();
  StudyToolsState &state = studyState();
  const QString today = studyToday();
  // A count from an earlier day belongs to that day, not to the period ending now.
  if (state.sessionsDate != today) state.sessions = 0;
  state.sessions = saturating::add(state.sessions, 1);
  state.sessionsDate = today;
  study_tools_preferences::focusSessionsToday.set(state.sessions);
  study_tools_preferences::focusSessionsDate.set(today);
}

QCoro::Task<> StudyToolsService::recordCompletedSession() {
  countCompletedSession();
  co_return;
}

int StudyToolsService::completedSessionsToday() {
  followCurrentAccount();
  const StudyToolsState &state = studyState();
  return state.sessionsDate == studyToday() ? state.sessions : 0;
}

void StudyToolsService::resetForTesting() { studyState() = StudyToolsState(); }
