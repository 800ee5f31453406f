#include "teacher_groups/teacher_groups_service.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QtConcurrentMap>
#include <QtConcurrentRun>
#include <algorithm>

#include "platform/core/future_result.h"
#include "platform/core/heap_policy.h"
#include "platform/core/json_list_entries.h"
#include "platform/core/log.h"
#include "teacher_groups/teacher_groups_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "teacher_accounts/teacher_accounts_preference_keys.h"
#include "services/device_state_scope.h"
#include "teacher_groups/group_student_codes.h"
#include "teacher_groups/ledger_change_merge.h"
#include "teacher_groups/ledger_group_text_reader.h"
#include "teacher_groups/ledger_records_reading.h"
#include "teacher_groups/student_portal_push.h"

const QString TeacherGroupsService::ledgerKey = teacher_accounts_preferences::groupsLedger.name();
const QString TeacherGroupsService::keptAsideKey =
    preference_aside::entriesAsideKey(teacher_accounts_preferences::groupsLedger.name());

namespace {

const QString kReader = QStringLiteral("TeacherGroupsService loadGroups");

// The last text read or written (UTF-8, the very bytes the preference store holds) and its
// groups: a read of the same text again costs one comparison instead of a parse of the ledger.
struct LedgerCache {
  QByteArray text;
  QList<TeacherGroup> groups;
  bool valid = false;
};

LedgerCache &cache() {
  static LedgerCache c;
  return c;
}

// Counts the ledger's writes: a read on a worker that a write overtook is not adopted.
quint64 &ledgerWrites() {
  static quint64 writes = 0;
  return writes;
}

bool sameText(const QByteArray &a, const QByteArray &b) {
  return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The ledger's text as last written and where each group's text lies in it: a save encodes only
// the groups that changed since (a ledger of thousands of students is megabytes of text, a
// change touches one group) and copies the others from the text the store holds anyway.
struct EncodedGroup {
  TeacherGroup group;
  qsizetype from = 0;
  qsizetype size = 0;
};

struct EncodedLedger {
  QByteArray text;
  QHash<QString, EncodedGroup> groups;
};

EncodedLedger &encoded() {
  static EncodedLedger e;
  return e;
}

// The compact JSON text of the list, as one dump of the whole array would write it.
QByteArray encode(const QList<TeacherGroup> &groups) {
  const EncodedLedger &last = encoded();
  EncodedLedger next;
  next.groups.reserve(groups.size());
  QByteArray out;
  // Sized by the text written before. A first save has none to go by: it writes into a block
  // mapped apart from the heap, which grows without leaving anything behind (a heap block grown
  // by doubling left about the text's own size behind as free heap, and the heap kept it).
  out.reserve(last.text.isEmpty() ? heap_policy::kMappedBlockBytes : last.text.size() + 4096);
  out += '[';
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const TeacherGroup &group = groups.at(i);
    if (i > 0) out += ',';
    const qsizetype from = out.size();
    const auto known = last.groups.constFind(group.id);
    if (known != last.groups.constEnd() && known->group == group) {
      out += QByteArrayView(last.text).sliced(known->from, known->size);
    } else {
      out += json::dump(group.toJson());
    }
    next.groups.insert(group.id, {group, from, out.size() - from});
  }
  out += ']';
  // The text is kept until the next save: no room left over beyond a little.
  if (out.capacity() - out.size() > 1024 * 1024) out.squeeze();
  next.text = out;
  encoded() = std::move(next);
  return out;
}

// Whether the stored text is blank as a decoded text trimmed would be (any Unicode space).
bool isBlank(const QByteArray &utf8) {
  for (const char c : utf8) {
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    if (static_cast<unsigned char>(c) < 0x80) return false;
    break;
  }
  return QString::fromUtf8(utf8).trimmed().isEmpty();
}

// Writes the list whole (students without a secret get one) and starts the push of its
// summaries, written or not. True when the preference file was written.
bool commit(QList<TeacherGroup> groups) {
  ++ledgerWrites();
  groups = group_student_codes::withStoredCodes(std::move(groups));
  bool written = false;
  try {
    const QByteArray text = encode(groups);
    Preferences::setUtf8(teacher_accounts_preferences::groupsLedger.storedKey(), text);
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
// The group of one stored entry, read for the store: a bad value reads as its default, and the
// text of the group or student holding it joins the entries kept aside, as does an entry that
// is no group at all (which gives none).
template <typename J>
std::optional<TeacherGroup> readEntry(const J &entry, QStringList &unreadable) {
  const ledger_records::DamagedRecords damaged{
      [&](const QString &groupText) { unreadable.append(groupText); },
      [&](const QString &groupId, const QString &studentText) {
        unreadable.append(QStringLiteral("{\"groupId\":") + QString::fromStdString(J(groupId.toStdString()).dump()) +
                          QStringLiteral(",\"student\":") + studentText + QLatin1Char('}'));
      }};
  if (!entry.is_object()) {
    unreadable.append(QString::fromStdString(entry.dump()));
    return std::nullopt;
  }
  return ledger_records::readGroup(entry, &damaged);
}

// What the stored text holds, read without touching the store: a worker thread may do it.
struct ParsedLedger {
  bool parsed = false;
  bool isList = false;
  QString reason;
  QList<TeacherGroup> groups;
  QStringList unreadable;
  // The whole texts of groups stored under the id of a group before them.
  QStringList duplicates;

  // Every writer finds a group by its id and changes the first one it finds, so a later group
  // under the same id could be neither changed nor removed, and its students' portal summaries
  // would be written over by the first group's. The first is kept in the list; the later one is
  // kept aside with its whole text, said, and left out of the list, so nothing of it is lost and
  // no id is made up for it (the schedule, the cards and the portal know a group by its id).
  void add(std::optional<TeacherGroup> group, QStringList entryUnreadable, const std::function<QString()> &wholeText) {
    if (group && ids_.contains(group->id)) {
      duplicates.append(wholeText());
      return;
    }
    if (group) {
      ids_.insert(group->id);
      groups.append(std::move(*group));
    }
    unreadable.append(std::move(entryUnreadable));
  }

 private:
  QSet<QString> ids_;
};

// One entry of the stored list, parsed and read on its own.
struct ParsedEntry {
  bool parsed = false;
  std::optional<TeacherGroup> group;
  QStringList unreadable;
};

ParsedEntry parseEntry(QByteArrayView text) {
  ParsedEntry out;
  // A group in the ledger's own form is read straight into its record; any other goes through
  // the tolerant reading, which says what is wrong with it.
  if (std::optional<TeacherGroup> group = ledger_group_text::read(text)) {
    out.parsed = true;
    out.group = std::move(group);
    return out;
  }
  // The entry is read in place: the whole text outlives the parse. An entry's objects are small,
  // so keys kept in their order (no tree of keys to build) are also the quickest to read.
  const std::optional<Json> json = json::parse(QByteArray::fromRawData(text.data(), text.size()), nullptr);
  out.parsed = json.has_value();
  if (json) out.group = readEntry(*json, out.unreadable);
  return out;
}

// The ledger's groups parse one by one on the pool's threads: a ledger of thousands of students
// is read in a fraction of the time of one parse of the whole text. The application owns the
// pool, so its threads end with it rather than after main() returns. It is made on the
// application's thread (a parse on a worker is handed it): an object made on another thread
// cannot have the application as its parent, and would be left to outlive it.
QThreadPool *entryPool() {
  static QPointer<QThreadPool> pool;
  if (!pool) pool = new QThreadPool(QCoreApplication::instance());
  return pool;
}

ParsedLedger parseLedger(QThreadPool *pool, const QByteArray &utf8) {
  if (const std::optional<QList<QByteArrayView>> entries = jsonListEntries(utf8)) {
    QList<ParsedEntry> read = QtConcurrent::blockingMapped(pool, *entries, &parseEntry);
    const bool all = std::all_of(read.begin(), read.end(), [](const ParsedEntry &entry) { return entry.parsed; });
    if (all) {
      ParsedLedger out;
      out.parsed = out.isList = true;
      for (qsizetype i = 0; i < read.size(); ++i)
        out.add(std::move(read[i].group), std::move(read[i].unreadable),
                [&] { return QString::fromUtf8(entries->at(i)); });
      return out;
    }
  }
  // Not surely a list of entries that parse alone: the whole parse reads it, or says why not.
  ParsedLedger out;
  std::optional<nlohmann::json> json = json::parseSorted(utf8, &out.reason);
  out.parsed = json.has_value();
  out.isList = json && json->is_array();
  if (out.isList) {
    out.groups.reserve(static_cast<qsizetype>(json->size()));
    for (const nlohmann::json &entry : *json) {
      QStringList unreadable;
      std::optional<TeacherGroup> group = readEntry(entry, unreadable);
      out.add(std::move(group), std::move(unreadable), [&] { return QString::fromStdString(entry.dump()); });
    }
  }
  return out;
}

// The rest of a read, on the UI thread: what could not be read goes aside, and a text read
// whole is remembered. `text` is none for a ledger stored as a JSON list.
TeacherGroupsLedger finishRead(ParsedLedger parse, const QString &key, const std::optional<QByteArray> &text,
                               bool storedFormKeptAside) {
  TeacherGroupsLedger ledger;
  ledger.storedFormKeptAside = storedFormKeptAside;
  if (!parse.isList) {
    ledger.storedFormKeptAside = false;
    ledger.wholeKeptAside = true;
    preference_aside::keepAside({key, kReader, ledger.keptAsideNotice()},
                                parse.parsed ? QStringLiteral("the stored value is not a list") : parse.reason);
    return ledger;
  }
  ledger.groups = std::move(parse.groups);
  ledger.keptAside = static_cast<int>(parse.unreadable.size());
  ledger.duplicatesKeptAside = static_cast<int>(parse.duplicates.size());
  // One notice for the ledger stored in another form, naming its bad entries too.
  if (storedFormKeptAside)
    preference_aside::keepAside({key, kReader, ledger.keptAsideNotice()},
                                QStringLiteral("stored as a list, not as text"));
  TeacherGroupsLedger entries;
  entries.keptAside = ledger.keptAside;
  entries.duplicatesKeptAside = ledger.duplicatesKeptAside;
  // A ledger stored as a list went aside whole and was told already: its bad groups and
  // students are kept again with the others, without telling twice.
  preference_aside::keepEntriesAside({DeviceStateScope::key(TeacherGroupsService::keptAsideKey), kReader,
                                      storedFormKeptAside ? QString() : entries.keptAsideNotice()},
                                     parse.unreadable + parse.duplicates);
  if (storedFormKeptAside) {
    ++ledgerWrites();
    Preferences::setUtf8(key, encode(ledger.groups));
  }
  if (parse.unreadable.isEmpty() && parse.duplicates.isEmpty() && text) cache() = {*text, ledger.groups, true};
  return ledger;
}
}  // namespace

TeacherGroupsLedger TeacherGroupsService::readLedger() {
  const QString key = teacher_accounts_preferences::groupsLedger.storedKey();
  const std::optional<QByteArray> text = Preferences::getUtf8(key);
  if (text) {
    if (cache().valid && sameText(cache().text, *text)) {
      TeacherGroupsLedger ledger;
      ledger.groups = cache().groups;
      return ledger;
    }
    cache() = {};
    if (isBlank(*text)) return {};
    return finishRead(parseLedger(entryPool(), *text), key, text, false);
  }
  cache() = {};
  if (!Preferences::containsKey(key)) return {};
  // A ledger stored as a JSON list itself rather than as its text still holds the groups: the
  // value goes aside whole, and its groups are written back in the ledger's own form.
  const std::optional<QByteArray> stored = Preferences::storedJson(key);
  ParsedLedger parse = stored ? parseLedger(entryPool(), *stored) : ParsedLedger{};
  const bool storedAsList = parse.isList;
  return finishRead(std::move(parse), key, std::nullopt, storedAsList);
}

QCoro::Task<TeacherGroupsLedger> TeacherGroupsService::loadLedger() {
  const QString key = teacher_accounts_preferences::groupsLedger.storedKey();
  const std::optional<QByteArray> text = Preferences::getUtf8(key);
  if (!text || isBlank(*text) || (cache().valid && sameText(cache().text, *text))) co_return readLedger();
  // A ledger of thousands of students takes a second or more to parse: the screen that waits
  // for it keeps drawing (its spinner turns) while a worker reads it.
  const quint64 writes = ledgerWrites();
  ParsedLedger parse = co_await futureResult(QtConcurrent::run(&parseLedger, entryPool(), *text));
  // A save meanwhile wrote a newer ledger: that one is read instead.
  if (writes != ledgerWrites() || (cache().valid && sameText(cache().text, *text))) co_return readLedger();
  co_return finishRead(std::move(parse), key, text, false);
}
QCoro::Task<QList<TeacherGroup>> TeacherGroupsService::loadGroups() {
  const TeacherGroupsLedger ledger = co_await loadLedger();
  co_return ledger.groups;
}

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
  encoded() = {};
  student_portal_push::resetForTesting();
}
