#include "ledger_fixtures.h"

#include <QDate>

namespace ledger_fixtures {
GroupStudent student(const QString &id, const QString &name, std::initializer_list<const char *> marks,
                     std::initializer_list<std::pair<double, double>> grades, int bonusPoints) {
  GroupStudent s;
  s.id = id;
  s.name = name;
  s.bonusPoints = bonusPoints;
  QDate day(2026, 10, 1);
  for (const char *mark : marks) {
    s.attendanceByDate.insert(day.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(mark));
    day = day.addDays(1);
  }
  int n = 0;
  for (const auto &[score, max] : grades) {
    ++n;
    s.grades.append({QStringLiteral("Quiz %1").arg(n), score, max,
                     QStringLiteral("2026-10-%1T10:00:00.000").arg(n, 2, 10, QLatin1Char('0'))});
  }
  return s;
}

TeacherGroup group(const QString &id, QList<GroupStudent> students) {
  TeacherGroup g;
  g.id = id;
  g.name = QStringLiteral(u"مجموعة ") + id;
  g.students = std::move(students);
  return g;
}

QList<TeacherGroup> manyStudents(int count) {
  QList<TeacherGroup> groups;
  for (int i = 0; i < count; ++i) {
    if (i % 40 == 0) groups.append(group(QStringLiteral("grp_%1").arg(i / 40)));
    GroupStudent s =
        student(QStringLiteral("st_%1").arg(i), QStringLiteral("Student %1").arg(i), {"present", "absent"}, {{7, 10}});
    s.studentCode = QStringLiteral("ST-%1").arg(1000 + i);
    s.portalSecret = QStringLiteral("ABCDE%1").arg(i % 100000, 5, 10, QLatin1Char('0'));
    groups.last().students.append(s);
  }
  return groups;
}
}  // namespace ledger_fixtures
