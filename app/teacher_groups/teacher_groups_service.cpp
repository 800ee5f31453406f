#include "teacher_groups/teacher_groups_service.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "teacher_groups/teacher_groups_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"
#include "teacher_groups/group_student_codes.h"
#include "teacher_groups/ledger_change_merge.h"
#include "teacher_groups/ledger_records_reading.h"
#include "teacher_groups/student_portal_push.h"

const QString TeacherGroupsService::ledgerKey = QStringLiteral("teacher_groups_ledger_v1");
const QString TeacherGroupsService::keptAsideKey = QStringLiteral("teacher_groups_ledger_v1.unreadable_entries");

namespace {

const QString kReader = QStringLiteral("TeacherGroupsService loadGroups");

// The last text read or written and its groups: a read of the same text again costs one
// comparison instead of a parse of the whole ledger.
struct LedgerCache {
  QString text;
  QList<TeacherGroup> groups;
  bool valid = false;
};

LedgerCache &cache() {
  static LedgerCache c;
  return c;
}

// The encoded text of each group as last written: a save encodes only the groups that changed
// since (a ledger of thousands of students is megabytes of text, a change touches one group).
struct EncodedGroup {
  TeacherGroup group;
  QByteArray text;
};

QHash<QString, EncodedGroup> &encodedGroups() {
  static QHash<QString, EncodedGroup> e;
  return e;
}

// The compact JSON text of the list, as one dump of the whole array would write it.
QByteArray encode(const QList<TeacherGroup> &groups) {
  QHash<QString, EncodedGroup> next;
  next.reserve(groups.size());
  QByteArray out("[");
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const TeacherGroup &group = groups.at(i);
    const auto known = encodedGroups().constFind(group.id);
    const QByteArray text =
        known != encodedGroups().constEnd() && known->group == group ? known->text : json::dump(group.toJson());
    next.insert(group.id, {group, text});
    if (i > 0) out += ',';
    out += text;
  }
  out += ']';
  encodedGroups() = std::move(next);
  return out;
}

// Writes the list whole (students without a secret get one) and starts the push of its
// summaries, written or not. True when the preference file was written.
bool commit(QList<TeacherGroup> groups) {
  groups = group_student_codes::withStoredCodes(std::move(groups));
  bool written = false;
  try {
    const QString text = QString::fromUtf8(encode(groups));
    Preferences::setString(DeviceStateScope::key(TeacherGroupsService::ledgerKey), text);
    cache() = {text, groups, true};
    written = Preferences::flush();
    if (!written)
      qCWarning(lcTeacherGroups).noquote()
          << "TeacherGroupsService.saveGroups error:" << QStringLiteral("the preference file could not be written");
  } catch (const std::exception &e) {
    // Nothing is written when the encoding fails: the previous value stays.
    qCWarning(lcTeacherGroups).noquote() << "TeacherGroupsService.saveGroups error:" << QString::fromUtf8(e.what());
  }
  student_portal_push::startAfterSave(groups);
  return written;
}

// Reads the stored ledger (keeping aside what cannot be read, so the write after it loses
// nothing), applies the change and writes, all in this one turn of the event loop.
TeacherGroupsSaveResult change(const std::function<QList<TeacherGroup>(QList<TeacherGroup>)> &apply) {
  QList<TeacherGroup> groups = apply(TeacherGroupsService::readLedger().groups);
  const bool written = commit(groups);
  return {written, cache().valid ? cache().groups : groups};
}

qsizetype indexOfGroup(const QList<TeacherGroup> &groups, const QString &id) {
  for (qsizetype i = 0; i < groups.size(); ++i)
    if (groups.at(i).id == id) return i;
  return -1;
}

}  // namespace

namespace {
// The groups of a stored list, read for the store: a bad value reads as its default, and the
// text of the group or student holding it joins the entries kept aside, as does an entry that
// is no group at all.
void readGroups(const nlohmann::json &list, TeacherGroupsLedger &ledger, QStringList &unreadable) {
  const ledger_records::DamagedRecords damaged{
      [&](const QString &groupText) { unreadable.append(groupText); },
      [&](const QString &groupId, const QString &studentText) {
        unreadable.append(QStringLiteral("{\"groupId\":") +
                          QString::fromStdString(nlohmann::json(groupId.toStdString()).dump()) +
                          QStringLiteral(",\"student\":") + studentText + QLatin1Char('}'));
      }};
  ledger.groups.reserve(static_cast<qsizetype>(list.size()));
  for (const nlohmann::json &entry : list) {
    if (!entry.is_object()) {
      unreadable.append(QString::fromStdString(entry.dump()));
      continue;
    }
    ledger.groups.append(ledger_records::readGroup(entry, &damaged));
  }
}
}  // namespace

TeacherGroupsLedger TeacherGroupsService::readLedger() {
  TeacherGroupsLedger ledger;
  const QString key = DeviceStateScope::key(ledgerKey);
  const std::optional<QString> text = Preferences::getString(key);
  std::optional<nlohmann::json> parsed;
  QString reason;
  if (text) {
    if (cache().valid && cache().text == *text) {
      ledger.groups = cache().groups;
      return ledger;
    }
    cache() = {};
    if (text->trimmed().isEmpty()) return ledger;
    parsed = json::parseSorted(text->toUtf8(), &reason);
  } else {
    cache() = {};
    if (!Preferences::containsKey(key)) return ledger;
    // A ledger stored as a JSON list itself rather than as its text still holds the groups: the
    // value goes aside whole, and its groups are written back in the ledger's own form.
    const std::optional<QByteArray> stored = Preferences::storedJson(key);
    parsed = stored ? json::parseSorted(*stored, &reason) : std::nullopt;
    if (parsed && parsed->is_array()) ledger.storedFormKeptAside = true;
  }
  if (!parsed || !parsed->is_array()) {
    ledger.wholeKeptAside = true;
    preference_aside::keepAside({key, kReader, ledger.keptAsideNotice()},
                                parsed ? QStringLiteral("the stored value is not a list") : reason);
    return ledger;
  }
  if (ledger.storedFormKeptAside)
    preference_aside::keepAside({key, kReader, ledger.keptAsideNotice()},
                                QStringLiteral("stored as a list, not as text"));
  QStringList unreadable;
  readGroups(*parsed, ledger, unreadable);
  ledger.keptAside = static_cast<int>(unreadable.size());
  TeacherGroupsLedger entries;
  entries.keptAside = ledger.keptAside;
  preference_aside::keepEntriesAside({DeviceStateScope::key(keptAsideKey), kReader, entries.keptAsideNotice()},
                                     unreadable);
  if (ledger.storedFormKeptAside) Preferences::setString(key, QString::fromUtf8(encode(ledger.groups)));
  if (unreadable.isEmpty() && text) cache() = {*text, ledger.groups, true};
  return ledger;
}

QCoro::Task<TeacherGroupsLedger> TeacherGroupsService::loadLedger() { co_return readLedger(); }

QCoro::Task<QList<TeacherGroup>> TeacherGroupsService::loadGroups() { co_return readLedger().groups; }

QCoro::Task<bool> TeacherGroupsService::saveGroups(QList<TeacherGroup> groups) {
  // What the stored ledger holds that cannot be read goes aside before it is replaced.
  readLedger();
  co_return commit(std::move(groups));
}

QCoro::Task<TeacherGroupsSaveResult> TeacherGroupsService::saveGroupChange(std::optional<TeacherGroup> before,
                                                                           TeacherGroup after) {
  co_return change([&](QList<TeacherGroup> groups) {
    const qsizetype at = indexOfGroup(groups, after.id);
    if (at < 0) {
      groups.append(after);  // new, or removed meanwhile by another writer: the change brings it back
    } else {
      groups[at] = before ? ledger_change_merge::merge(*before, after, groups.at(at)) : after;
    }
    return groups;
  });
}

QCoro::Task<TeacherGroupsSaveResult> TeacherGroupsService::removeGroup(QString groupId) {
  co_return change([&](QList<TeacherGroup> groups) {
    groups.removeIf([&](const TeacherGroup &g) { return g.id == groupId; });
    return groups;
  });
}

QCoro::Task<TeacherGroupsSaveResult> TeacherGroupsService::modifyLedger(
    std::function<QList<TeacherGroup>(QList<TeacherGroup>)> apply) {
  co_return change(apply);
}

QCoro::Task<QList<TeacherGroup>> TeacherGroupsService::updateGroupLessonProgress(QString groupId, QString gradeId,
                                                                                 int unitNumber, int lessonNumber) {
  QList<TeacherGroup> groups = readLedger().groups;
  const qsizetype at = indexOfGroup(groups, groupId);
  if (at < 0) co_return groups;
  groups[at] = groups.at(at).copyWith(
      {.gradeId = gradeId, .currentUnitNumber = unitNumber, .currentLessonNumber = lessonNumber});
  commit(groups);
  // A copy: the cached list must not be handed over (a returned lvalue may be moved from).
  QList<TeacherGroup> stored = cache().valid ? cache().groups : groups;
  co_return stored;
}

QCoro::Task<std::optional<GroupStudent>> TeacherGroupsService::addStudentBonusPoint(QString groupId,
                                                                                    QString studentId) {
  QList<TeacherGroup> groups = readLedger().groups;
  const qsizetype at = indexOfGroup(groups, groupId);
  if (at < 0) co_return std::nullopt;
  QList<GroupStudent> students = groups.at(at).students;
  const std::optional<int> position = groups.at(at).indexOfStudent(studentId);
  if (!position) co_return std::nullopt;
  const GroupStudent &student = students.at(*position);
  const int points = static_cast<int>(std::clamp<qint64>(qint64(student.bonusPoints) + 1, 0, 9999));
  students[*position] = student.copyWith({.bonusPoints = points});
  groups[at] = groups.at(at).copyWith({.students = students});
  commit(groups);
  // The stored student, with the secret the save may have given it.
  const TeacherGroup &stored = cache().valid ? cache().groups.at(at) : groups.at(at);
  co_return stored.students.at(*position);
}

QString TeacherGroupsService::arabicWeekdayName(const QDate &date) {
  static const char16_t *const names[] = {u"الإثنين", u"الثلاثاء", u"الأربعاء", u"الخميس",
                                          u"الجمعة",  u"السبت",    u"الأحد"};
  if (!date.isValid()) return {};
  return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

void TeacherGroupsService::resetForTesting() {
  cache() = {};
  encodedGroups().clear();
  student_portal_push::resetForTesting();
}
