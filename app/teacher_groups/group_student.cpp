#include "teacher_groups/group_student.h"

#include "platform/core/saturating_count.h"
#include "students/student_portal_code.h"
#include "teacher_groups/ledger_records_reading.h"

GroupStudent GroupStudent::fromJson(const Json &map) { return ledger_records::readStudent(map); }

Json GroupStudent::toJson() const {
  Json attendance = Json::object();
  for (auto it = attendanceByDate.cbegin(); it != attendanceByDate.cend(); ++it)
    attendance.emplace(json::toStd(it.key()), json::toStd(it.value()));
  Json gradeList = Json::array();
  for (const StudentGradeEntry &g : grades) gradeList.push_back(g.toJson());
  return Json{{"id", json::toStd(id)},
              {"name", json::toStd(name)},
              {"parentPhone", json::toStd(parentPhone)},
              {"bonusPoints", bonusPoints},
              {"attendanceByDate", std::move(attendance)},
              {"grades", std::move(gradeList)},
              {"studentCode", json::toStd(effectiveStudentCode())},
              {"teacherNote", json::toStd(teacherNote)},
              {"feeStatus", json::toStd(feeStatus)},
              {"portalSecret", json::toStd(portalSecret)}};
}

GroupStudent GroupStudent::copyWith(const GroupStudentChanges &c) const {
  GroupStudent s = *this;
  if (c.name) s.name = *c.name;
  if (c.parentPhone) s.parentPhone = *c.parentPhone;
  if (c.bonusPoints) s.bonusPoints = *c.bonusPoints;
  if (c.attendanceByDate) s.attendanceByDate = *c.attendanceByDate;
  if (c.grades) s.grades = *c.grades;
  if (c.studentCode) s.studentCode = *c.studentCode;
  if (c.teacherNote) s.teacherNote = *c.teacherNote;
  if (c.feeStatus) s.feeStatus = *c.feeStatus;
  if (c.portalSecret) s.portalSecret = *c.portalSecret;
  return s;
}

GroupStudent GroupStudent::withOneMoreBonusPoint() const {
  return copyWith({.bonusPoints = saturating::add(bonusPoints, 1)});
}

int GroupStudent::presentCount() const {
  int n = 0;
  for (const QString &mark : attendanceByDate)
    if (mark == QLatin1String("present") || mark == QLatin1String("late")) ++n;
  return n;
}

int GroupStudent::absentCount() const {
  int n = 0;
  for (const QString &mark : attendanceByDate)
    if (mark == QLatin1String("absent")) ++n;
  return n;
}

int GroupStudent::totalSessions() const { return static_cast<int>(attendanceByDate.size()); }

double GroupStudent::attendancePercent() const {
  const int total = totalSessions();
  return total == 0 ? 100.0 : presentCount() * 100.0 / total;
}

double GroupStudent::averageScorePercent() const {
  if (grades.isEmpty()) return 0;
  double sum = 0;
  for (const StudentGradeEntry &g : grades) sum += g.percent();
  return sum / static_cast<double>(grades.size());
}

QString GroupStudent::effectiveStudentCode() const {
  QString stored = studentCode.trimmed().toUpper();
  if (!stored.isEmpty()) return stored;
  // The same id and name give the same code on every device: a 31-bit rolling hash of the
  // UTF-16 units of "id_name".
  const QString source = id + QLatin1Char('_') + name;
  quint32 h = 0;
  for (const QChar unit : source) h = (h * 31u + unit.unicode()) & 0x7FFFFFFFu;
  return QStringLiteral("ST-") + QString::number(1000 + h % 9000);
}

QString GroupStudent::fullStudentCode() const {
  QString code = effectiveStudentCode();
  if (student_portal_code::isFull(code) || portalSecret.isEmpty()) return code;
  return student_portal_code::fullCode(code, portalSecret);
}
