#include "teacher_groups/ledger_records_reading.h"

#include <QHash>

#include "teacher_groups/ledger_json_reading.h"

namespace ledger_records {
namespace {

// Class dates and marks repeat across all students of a ledger: one shared text each, so a
// ledger of 200,000 marks does not make 400,000 small strings.
QString pooled(const std::string &text) {
  thread_local QHash<QByteArray, QString> pool;
  const QByteArray key = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
  auto it = pool.constFind(key);
  if (it == pool.constEnd()) {
    if (pool.size() > 4096) pool.clear();
    it = pool.insert(QByteArray(text.data(), static_cast<qsizetype>(text.size())), QString::fromStdString(text));
  }
  return *it;
}

template <typename J>
QString pooledText(const J &value) {
  return value.is_string() ? pooled(value.template get_ref<const std::string &>()) : ledger_json::textOf(value);
}

template <typename J>
StudentGradeEntry gradeFrom(const J &map) {
  StudentGradeEntry g;
  g.title = ledger_json::text(map, "title", QStringLiteral(u"تقييم"));
  g.score = ledger_json::real(map, "score", 0.0);
  g.maxScore = ledger_json::real(map, "maxScore", 10.0);
  g.dateIso = ledger_json::text(map, "dateIso");
  return g;
}

template <typename J>
GroupStudent studentFrom(const J &map) {
  GroupStudent s;
  s.id = ledger_json::text(map, "id");
  s.name = ledger_json::text(map, "name");
  s.parentPhone = ledger_json::text(map, "parentPhone");
  s.bonusPoints = ledger_json::integer(map, "bonusPoints", 0);
  if (const J *attendance = ledger_json::object(map, "attendanceByDate")) {
    for (auto it = attendance->begin(); it != attendance->end(); ++it)
      s.attendanceByDate.insert(pooled(it.key()), pooledText(it.value()));
  }
  if (const J *grades = ledger_json::array(map, "grades")) {
    s.grades.reserve(static_cast<qsizetype>(grades->size()));
    for (const J &entry : *grades)
      if (entry.is_object()) s.grades.append(gradeFrom(entry));
  }
  s.studentCode = ledger_json::text(map, "studentCode");
  s.teacherNote = ledger_json::text(map, "teacherNote");
  s.feeStatus = ledger_json::text(map, "feeStatus");
  s.portalSecret = ledger_json::text(map, "portalSecret");
  return s;
}

template <typename J>
TeacherGroup groupFrom(const J &map, const UnreadableStudent &unreadableStudent) {
  TeacherGroup g;
  g.id = ledger_json::text(map, "id");
  g.name = ledger_json::text(map, "name", QStringLiteral(u"مجموعة"));
  g.gradeLabel = ledger_json::text(map, "gradeLabel");
  g.scheduleLabel = ledger_json::text(map, "scheduleLabel");
  g.gradeId = ledger_json::text(map, "gradeId");
  g.currentUnitNumber = ledger_json::integer(map, "currentUnitNumber", 1);
  g.currentLessonNumber = ledger_json::integer(map, "currentLessonNumber", 1);
  g.monthlyFee = ledger_json::real(map, "monthlyFee", 200.0);
  if (const J *students = ledger_json::array(map, "students")) {
    g.students.reserve(static_cast<qsizetype>(students->size()));
    for (const J &entry : *students) {
      if (!entry.is_object()) continue;
      if (!unreadableStudent) {
        g.students.append(studentFrom(entry));
        continue;
      }
      try {
        g.students.append(studentFrom(entry));
      } catch (const LedgerFormatError &) {
        unreadableStudent(g.id, QString::fromStdString(entry.dump()));
      }
    }
  }
  return g;
}

}  // namespace

StudentGradeEntry readGrade(const Json &map) { return gradeFrom(map); }
StudentGradeEntry readGrade(const nlohmann::json &map) { return gradeFrom(map); }
GroupStudent readStudent(const Json &map) { return studentFrom(map); }
GroupStudent readStudent(const nlohmann::json &map) { return studentFrom(map); }
TeacherGroup readGroup(const Json &map, const UnreadableStudent &unreadableStudent) {
  return groupFrom(map, unreadableStudent);
}
TeacherGroup readGroup(const nlohmann::json &map, const UnreadableStudent &unreadableStudent) {
  return groupFrom(map, unreadableStudent);
}
}  // namespace ledger_records
