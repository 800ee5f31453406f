// Centre schedule entries of a teacher's profile: where and when the teacher holds lessons,
// each a map of seven text fields (id, centerName, grade, days, time, status, notes), and the
// import of the teacher's own groups into them.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/json.h"

// What the import reads of one of the teacher's groups.
struct ScheduleGroup {
  QString id;
  QString name;
  QString gradeLabel;
  QString scheduleLabel;
  int studentCount = 0;
};

namespace center_schedule {

// The four booking states, in the order the dialog offers them; the first is the default.
const QStringList &statuses();
QString defaultStatus();
// The colour that marks a status wherever an entry is shown; any other status is green.
QColor statusColor(const QString &status);

// A value of the entry read as text (another kind by its text form); missing reads empty,
// except the status, which reads as the default.
QString field(const Json &entry, const char *key);
QString status(const Json &entry);

// The entry the dialog saves: the given id, or the current time in milliseconds.
Json fromDialog(const QString &id, const QString &centerName, const QString &grade, const QString &days,
                const QString &time, const QString &status, const QString &notes);
// The list after the dialog: replaces the entry at index when it is in range, else appends.
QList<Json> placed(QList<Json> list, const Json &entry, int index);

struct ImportResult {
  QList<Json> list;
  int added = 0;
};
// Appends one entry per group whose trimmed, lower-cased name and grade label no entry (and
// no earlier group) already has.
ImportResult importGroups(const QList<Json> &current, const QList<ScheduleGroup> &groups);

// The teacher's groups in ledger order. The groups feature may set its own loader; without
// one the signed-in teacher's groups ledger ("teacher_groups_ledger_v1", a JSON list, under the
// account's key) is read directly. An unreadable ledger gives no groups.
using GroupsLoader = std::function<QList<ScheduleGroup>()>;
void setGroupsLoader(GroupsLoader loader);
QList<ScheduleGroup> ledgerGroups();
QList<ScheduleGroup> loadGroups();

}  // namespace center_schedule
