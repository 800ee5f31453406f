#include "teacher_groups/student_portal_summary.h"

#include <QHash>
#include <algorithm>
#include <numeric>

#include "students/student_portal_code.h"
#include "teacher_groups/ledger_rounding.h"

namespace student_portal_summary {
namespace {

// A map of fields in the order they are added. Its keys are this file's own, each given once,
// so no field searches the ones before it for an equal key, as a list of key and value pairs
// does: a summary of about two hundred fields was built mostly by those searches and the pairs.
class SummaryFields {
 public:
  explicit SummaryFields(size_t count) { fields_.reserve(count); }
  SummaryFields &add(const char *key, Json value) {
    fields_.emplace_back(key, std::move(value));
    return *this;
  }
  Json take() { return Json(std::move(fields_)); }

 private:
  Json::object_t fields_;
};

Json attendanceHistory(const GroupStudent &student) {
  // Date keys sort as text in time order; the newest first.
  Json history = Json::array();
  int taken = 0;
  for (auto it = student.attendanceByDate.cend();
       it != student.attendanceByDate.cbegin() && taken < kAttendanceHistoryLimit; ++taken) {
    --it;
    history.push_back(
        SummaryFields(2).add("date", json::toStd(it.key())).add("status", json::toStd(it.value())).take());
  }
  return history;
}

Json recentGrades(const GroupStudent &student) {
  Json grades = Json::array();
  const qsizetype first = std::max<qsizetype>(0, student.grades.size() - kGradesLimit);
  for (qsizetype i = student.grades.size() - 1; i >= first; --i) {
    const StudentGradeEntry &g = student.grades.at(i);
    grades.push_back(SummaryFields(5)
                         .add("title", json::toStd(g.title))
                         .add("score", g.score)
                         .add("maxScore", g.maxScore)
                         .add("percent", ledger_rounding::oneDecimal(g.percent()))
                         .add("dateIso", json::toStd(g.dateIso))
                         .take());
  }
  return grades;
}

Json decimalFigure(double value) { return Json(ledger_rounding::oneDecimal(value)); }

}  // namespace

QList<int> ranks(const TeacherGroup &group) {
  const QList<GroupStudent> &students = group.students;
  QList<qsizetype> order(students.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    const GroupStudent &x = students.at(a);
    const GroupStudent &y = students.at(b);
    if (x.averageScorePercent() != y.averageScorePercent()) return x.averageScorePercent() > y.averageScorePercent();
    if (x.bonusPoints != y.bonusPoints) return x.bonusPoints > y.bonusPoints;
    return x.attendancePercent() > y.attendancePercent();
  });
  // The rank is looked up by student id: students sharing an id share the first one's rank.
  QList<int> byPosition(students.size(), 0);
  QHash<QString, int> rankById;
  for (qsizetype place = 0; place < order.size(); ++place) {
    const QString &id = students.at(order.at(place)).id;
    if (!rankById.contains(id)) rankById.insert(id, static_cast<int>(place) + 1);
  }
  for (qsizetype i = 0; i < students.size(); ++i) byPosition[i] = rankById.value(students.at(i).id);
  return byPosition;
}

QStringList badges(const GroupStudent &student, int rank, int groupSize) {
  QStringList out;
  if (student.totalSessions() >= 3 && student.attendancePercent() >= 95) out << QStringLiteral(u"نجم الالتزام بالحضور");
  if (!student.grades.isEmpty() && student.averageScorePercent() >= 90) out << QStringLiteral(u"متفوق المجموعة");
  if (rank == 1 && groupSize >= 2) out << QStringLiteral(u"الأول على المجموعة");
  if (student.bonusPoints >= 5) out << QStringLiteral(u"نجم المشاركة والتميز");
  return out;
}

Json document(const TeacherGroup &group, const GroupStudent &student, int rank, const QString &updatedAtIso) {
  const int groupSize = static_cast<int>(group.students.size());
  return SummaryFields(24)
      .add("studentCode", json::toStd(student.fullStudentCode()))
      .add("studentId", json::toStd(student.id))
      .add("name", json::toStd(student.name))
      .add("groupId", json::toStd(group.id))
      .add("groupName", json::toStd(group.name))
      .add("gradeLabel", json::toStd(group.gradeLabel))
      .add("gradeId", json::toStd(group.effectiveGradeId()))
      .add("scheduleLabel", json::toStd(group.scheduleLabel))
      .add("currentUnitNumber", group.currentUnitNumber)
      .add("currentLessonNumber", group.currentLessonNumber)
      .add("attendancePercent", decimalFigure(student.attendancePercent()))
      .add("presentCount", student.presentCount())
      .add("absentCount", student.absentCount())
      .add("totalSessions", student.totalSessions())
      .add("attendanceHistory", attendanceHistory(student))
      .add("averageScorePercent", decimalFigure(student.averageScorePercent()))
      .add("grades", recentGrades(student))
      .add("bonusPoints", student.bonusPoints)
      .add("groupRank", rank)
      .add("groupSize", groupSize)
      .add("badges", json::fromStringList(badges(student, rank, groupSize)))
      .add("teacherNote", json::toStd(student.teacherNote.trimmed()))
      .add("feeStatus", json::toStd(student.feeStatus.trimmed()))
      .add("updatedAt", json::toStd(updatedAtIso))
      .take();
}

QString collectionPath(const QString &teacherUid) {
  return QStringLiteral("teachers/") + teacherUid + QStringLiteral("/student_portals");
}

QString documentPath(const QString &teacherUid, const QString &documentId) {
  return collectionPath(teacherUid) + QLatin1Char('/') + documentId;
}

QList<StudentPortalSummary> build(const QList<TeacherGroup> &groups, const QString &updatedAtIso) {
  QList<StudentPortalSummary> out;
  for (const TeacherGroup &group : groups) {
    const QList<int> rankOf = ranks(group);
    for (qsizetype i = 0; i < group.students.size(); ++i) {
      const GroupStudent &student = group.students.at(i);
      const QString code = student_portal_code::normalize(student.fullStudentCode());
      // Without its secret a student has no full code yet, and a summary at the short code's id
      // would open to anybody who tries the 9,000 short codes: it waits for the next save.
      if (!student_portal_code::isFull(code)) continue;
      Json data = document(group, student, rankOf.at(i), updatedAtIso);
      data["studentCode"] = json::toStd(code);
      out.append({code, student_portal_code::documentId(code), std::move(data)});
    }
  }
  return out;
}
}  // namespace student_portal_summary
