#include "students/activity_days.h"

namespace activity_days {
QMap<QDate, int> countsByDay(const QList<ActivityEntry> &entries) {
  QMap<QDate, int> counts;
  for (const ActivityEntry &entry : entries) ++counts[entry.timestamp.toLocalTime().date()];
  return counts;
}

int countOn(const QList<ActivityEntry> &entries, const QDate &day) { return countsByDay(entries).value(day, 0); }

int streak(const QList<ActivityEntry> &entries, const QDate &today) {
  const QMap<QDate, int> counts = countsByDay(entries);
  QDate day = counts.contains(today) ? today : today.addDays(-1);
  int run = 0;
  while (counts.contains(day)) {
    ++run;
    day = day.addDays(-1);
  }
  return run;
}
}  // namespace activity_days
