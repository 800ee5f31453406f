#include "teacher_groups/attendance_by_date.h"

#include <algorithm>

namespace {
const QString &dateOf(const AttendanceByDate::Entry &entry) { return attendance_texts::text(entry.date); }
}  // namespace

AttendanceByDate::AttendanceByDate(std::initializer_list<std::pair<QString, QString>> entries) {
  for (const auto &entry : entries) insert(entry.first, entry.second);
}

AttendanceByDate::AttendanceByDate(const QMap<QString, QString> &map) {
  entries_.reserve(map.size());
  for (auto it = map.cbegin(); it != map.cend(); ++it)
    entries_.append({attendance_texts::idOf(it.key()), attendance_texts::idOf(it.value())});
}

AttendanceByDate::operator QMap<QString, QString>() const {
  QMap<QString, QString> map;
  for (const Entry &entry : entries_)
    map.insert(map.cend(), attendance_texts::text(entry.date), attendance_texts::text(entry.mark));
  return map;
}

QList<AttendanceByDate::Entry>::const_iterator AttendanceByDate::lowerBound(const QString &date) const {
  return std::lower_bound(entries_.cbegin(), entries_.cend(), date,
                          [](const Entry &entry, const QString &key) { return dateOf(entry) < key; });
}

AttendanceByDate::const_iterator AttendanceByDate::constFind(const QString &date) const {
  const auto at = lowerBound(date);
  return const_iterator(at != entries_.cend() && dateOf(*at) == date ? at : entries_.cend());
}

QString AttendanceByDate::value(const QString &date, const QString &fallback) const {
  const auto at = lowerBound(date);
  return at != entries_.cend() && dateOf(*at) == date ? attendance_texts::text(at->mark) : fallback;
}

void AttendanceByDate::insert(const QString &date, const QString &mark) {
  // Marks are mostly added in date order (a new class, a ledger read back): at the end at once.
  const quint32 markId = attendance_texts::idOf(mark);
  if (entries_.isEmpty() || dateOf(entries_.constLast()) < date) {
    entries_.append({attendance_texts::idOf(date), markId});
    return;
  }
  const qsizetype at = lowerBound(date) - entries_.cbegin();
  if (at < entries_.size() && dateOf(entries_.at(at)) == date) {
    if (entries_.at(at).mark != markId) entries_[at].mark = markId;
    return;
  }
  entries_.insert(at, {attendance_texts::idOf(date), markId});
}

qsizetype AttendanceByDate::remove(const QString &date) {
  const auto at = lowerBound(date);
  if (at == entries_.cend() || dateOf(*at) != date) return 0;
  entries_.remove(at - entries_.cbegin());
  return 1;
}
