// The history by local calendar day: how many entries each day holds and the run of
// consecutive active days. Each entry counts on the day of its own local time, so a session
// that runs past midnight counts on both days, and reading the history again adds nothing.
#pragma once
#include <QDate>
#include <QList>
#include <QMap>

#include "students/activity_entry.h"

namespace activity_days {
QMap<QDate, int> countsByDay(const QList<ActivityEntry> &entries);
int countOn(const QList<ActivityEntry> &entries, const QDate &day);
// Consecutive active days ending today, or ending yesterday while today has nothing yet (the
// run is still alive until today ends); 0 otherwise.
int streak(const QList<ActivityEntry> &entries, const QDate &today);
}  // namespace activity_days
