#include "teacher_groups/teacher_groups_service.h"

const QString TeacherGroupsService::ledgerKey = QStringLiteral("teacher_groups_ledger_v1");
const QString TeacherGroupsService::keptAsideKey = QStringLiteral("teacher_groups_ledger_v1.unreadable_entries");

QCoro::Task<QList<TeacherGroup>> TeacherGroupsService::loadGroups() { co_return {}; }
QCoro::Task<TeacherGroupsLedger> TeacherGroupsService::loadLedger() { co_return {}; }
TeacherGroupsLedger TeacherGroupsService::readLedger() { return {}; }
QCoro::Task<bool> TeacherGroupsService::saveGroups(QList<TeacherGroup>) { co_return false; }
QCoro::Task<TeacherGroupsSaveResult> TeacherGroupsService::saveGroupChange(std::optional<TeacherGroup>, TeacherGroup) { co_return {}; }
QCoro::Task<TeacherGroupsSaveResult> TeacherGroupsService::removeGroup(QString) { co_return {}; }
QCoro::Task<TeacherGroupsSaveResult> TeacherGroupsService::modifyLedger(std::function<QList<TeacherGroup>(QList<TeacherGroup>)>) { co_return {}; }
QCoro::Task<QList<TeacherGroup>> TeacherGroupsService::updateGroupLessonProgress(QString, QString, int, int) { co_return {}; }
QCoro::Task<std::optional<GroupStudent>> TeacherGroupsService::addStudentBonusPoint(QString, QString) { co_return std::nullopt; }
QString TeacherGroupsService::arabicWeekdayName(const QDate &) { return {}; }
QCoro::Task<int> TeacherGroupsService::syncStudentsToTeacherApp(QList<TeacherGroup>) { co_return 0; }
const Observable<StudentPortalPushOutcome> &TeacherGroupsService::lastPushOutcome() {
  static Observable<StudentPortalPushOutcome> outcome;
  return outcome;
}
QString TeacherGroupsService::buildParentWhatsAppReport(const TeacherGroup &, const GroupStudent &, const QString &, const QString &) { return {}; }
void TeacherGroupsService::resetForTesting() {}
