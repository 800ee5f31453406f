#include "teacher_accounts/center_schedule.h"

#include <QSet>

#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/theme_accents.h"
#include "services/device_state_scope.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "teacher_accounts/teacher_accounts_preference_keys.h"

namespace {

center_schedule::GroupsLoader &groupsLoader() {
  static center_schedule::GroupsLoader loader;
  return loader;
}

QString takenKey(const QString &name, const QString &grade) {
  return name.trimmed().toLower() + QLatin1Char('|') + grade.trimmed().toLower();
}

}  // namespace

namespace center_schedule {

const QStringList &statuses() {
  static const QStringList values = {QStringLiteral(u"متاح للتسجيل"), QStringLiteral(u"متبقي مقاعد قليلة"),
                                     QStringLiteral(u"أونلاين فقط"), QStringLiteral(u"مكتمل العدد")};
  return values;
}

QString defaultStatus() { return statuses().first(); }

QColor statusColor(const QString &value) {
  // Fixed marks of the booking states, the same in both themes and on the public page.
  if (value == statuses()[1]) return QColor(ThemeAccents::amber);
  if (value == statuses()[2]) return QColor(ThemeAccents::skyBlue);
  if (value == statuses()[3]) return QColor(ThemeAccents::neutralGrey);
  return QColor(ThemeAccents::emerald);
}

QString field(const Json &entry, const char *key) {
  if (!entry.is_object()) return QString();
  const auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return QString();
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  return QString::fromStdString(it->dump());
}

QString status(const Json &entry) {
  if (!entry.is_object() || !entry.contains("status") || entry["status"].is_null()) return defaultStatus();
  return field(entry, "status");
}

Json fromDialog(const QString &id, const QString &centerName, const QString &grade, const QString &days,
                const QString &time, const QString &statusValue, const QString &notes) {
  Json entry = Json::object();
  entry["id"] = json::toStd(id.isEmpty() ? QString::number(Clock::nowMs()) : id);
  entry["centerName"] = json::toStd(centerName.trimmed());
  entry["grade"] = json::toStd(grade.trimmed());
  entry["days"] = json::toStd(days.trimmed());
  entry["time"] = json::toStd(time.trimmed());
  entry["status"] = json::toStd(statusValue);
  entry["notes"] = json::toStd(notes.trimmed());
  return entry;
}

QList<Json> placed(QList<Json> list, const Json &entry, int index) {
  if (index >= 0 && index < list.size()) {
    list[index] = entry;
  } else {
    list.append(entry);
  }
  return list;
}

ImportResult importGroups(const QList<Json> &current, const QList<ScheduleGroup> &groups) {
  ImportResult result{current, 0};
  QSet<QString> taken;
  for (const Json &entry : current) taken.insert(takenKey(field(entry, "centerName"), field(entry, "grade")));
  for (const ScheduleGroup &group : groups) {
    const QString key = takenKey(group.name, group.gradeLabel);
    if (taken.contains(key)) continue;
    taken.insert(key);
    const QString notes = group.studentCount > 0
                              ? QStringLiteral(u"مجموعة نشطة (") +
                                    arabicCount(group.studentCount, arabic_nouns::registeredStudent) + QLatin1Char(')')
                              : QString();
    Json entry = Json::object();
    entry["id"] = json::toStd(QStringLiteral("grp_") + group.id);
    entry["centerName"] = json::toStd(group.name.trimmed());
    entry["grade"] = json::toStd(group.gradeLabel.trimmed());
    entry["days"] = json::toStd(group.scheduleLabel.trimmed());
    entry["time"] = "";
    entry["status"] = json::toStd(defaultStatus());
    entry["notes"] = json::toStd(notes);
    result.list.append(entry);
    ++result.added;
  }
  return result;
}

void setGroupsLoader(GroupsLoader loader) { groupsLoader() = std::move(loader); }

QList<ScheduleGroup> ledgerGroups() {
  QList<ScheduleGroup> groups;
  const Json ledger = json::parse(teacher_accounts_preferences::groupsLedger.get()).value_or(Json());
  if (!ledger.is_array()) return groups;
  for (const Json &item : ledger) {
    if (!item.is_object()) continue;
    ScheduleGroup group;
    group.id = json::string(item, "id");
    group.name = json::string(item, "name", QStringLiteral(u"مجموعة"));
    group.gradeLabel = json::string(item, "gradeLabel");
    group.scheduleLabel = json::string(item, "scheduleLabel");
    group.studentCount = item.contains("students") && item["students"].is_array() ? int(item["students"].size()) : 0;
    groups.append(group);
  }
  return groups;
}

QList<ScheduleGroup> loadGroups() {
  try {
    return groupsLoader() ? groupsLoader()() : ledgerGroups();
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << "CenterSchedule.loadGroups error:" << QString::fromUtf8(e.what()) << "(shown: no groups)";
    return {};  // an unreadable ledger counts as no groups
  }
}

}  // namespace center_schedule
