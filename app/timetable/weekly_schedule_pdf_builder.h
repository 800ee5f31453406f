// The teacher's week of private-lesson groups, read from each group's free-text meeting times
// ("السبت والثلاثاء 5:00 م"): a group meets on every day whose Arabic name its label contains
// exactly. The A4 document lists the groups of each day from Saturday to Friday, then the
// groups whose label names no day.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include "teacher_groups/teacher_group.h"

class WeeklySchedulePdfBuilder {
 public:
  // "السبت" ... "الجمعة", Saturday first: the week of the groups (and of the page's day chips).
  static const QStringList &weekDays();

  // The groups whose schedule label contains the day's name, in the given order.
  static QList<TeacherGroup> groupsForDay(const QList<TeacherGroup> &groups, const QString &dayName);
  // The groups whose label is blank or names none of the seven days.
  static QList<TeacherGroup> generalGroups(const QList<TeacherGroup> &groups);

  // Reads and writes nothing.
  static QCoro::Task<QByteArray> buildSchedulePdf(QList<TeacherGroup> groups, QString teacherName);
};
