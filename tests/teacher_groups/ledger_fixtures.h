// Small ledgers for the teacher groups tests.
#pragma once
#include <QList>
#include <QString>
#include <initializer_list>

#include "teacher_groups/teacher_group.h"

namespace ledger_fixtures {
// A student with these marks on consecutive dates from 2026-10-01.
GroupStudent student(const QString &id, const QString &name, std::initializer_list<const char *> marks = {},
                     std::initializer_list<std::pair<double, double>> grades = {}, int bonusPoints = 0);
TeacherGroup group(const QString &id, QList<GroupStudent> students = {});
// `count` students, each with a stored code and secret, spread over groups of at most 40.
QList<TeacherGroup> manyStudents(int count);
}  // namespace ledger_fixtures
