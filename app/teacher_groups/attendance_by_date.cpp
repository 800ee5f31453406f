#include "teacher_groups/attendance_by_date.h"

#include <algorithm>

AttendanceByDate::AttendanceByDate(std::initializer_list<Entry> entries) {
  for (const Entry &entry : entries) insert(entry.first, entry.second);
}

AttendanceByDate::AttendanceByDate(const QMap<QString, QString> &map) {
  entries_.reserve(map.size());
  for (auto it = map.cbegin(); it != map.cend(); ++it) entries_.append({it.key(), it.value()});
}

AttendanceByDate::operator QMap<QString, QString>() const {
  QMap<QString, QString> map;
  for (const Entry &entry : entries_) map.insert(map.cend(), entry.first, entry.second);
  return map;
}

QList<AttendanceByDate::Entry>::const_iterator AttendanceByDate::lowerBound(const QString &date) const {
  return std::lower_bound(entries_.cbegin(), entries_.cend(), date,
                          [](const Entry &entry, const QString &key) { return entry.first < key; });
}

AttendanceByDate::const_iterator AttendanceByDate::constFind(const QString &date) const {
  const auto at = lowerBound(date);
  return const_iterator(at != entries_.cend() && at->first == date ? at : entries_.cend());
}

QString AttendanceByDate::value(const QString &date, const QString &fallback) const {
  const auto at = lowerBound(date);
  return at != entries_.cend() && at->first == date ? at->second : fallback;
}

void AttendanceByDate::insert(const QString &date, const QString &mark) {
  // Marks are mostly added in date order (a new class, a ledger read back): at the end at once.
  if (entries_.isEmpty() || entries_.constLast().first < date) {
    entries_.append({date, mark});
    return;
  }
  const qsizetype at = lowerBound(date) - entries_.cbegin();
  if (at < entries_.size() && entries_.at(at).first == date) {
    if (entries_.at(at).second != mark) entries_[at].second = mark;
    return;
  }
  entries_.insert(at, {date, mark});
}

qsizetype AttendanceByDate::remove(const QString &date) {
  const auto at = lowerBound(date);
  if (at == entries_.cend() || at->first != date) return 0;
  entries_.remove(at - entries_.cbegin());
  return 1;
}
