#include "teacher_groups/ledger_records_reading.h"

#include "teacher_groups/ledger_json_reading.h"
#include "teacher_groups/ledger_number_rules.h"
#include "teacher_groups/ledger_shared_texts.h"

namespace ledger_records {
namespace {

// Class dates and marks repeat across all students of a ledger: one shared text each.
QString pooled(const std::string &text) { return ledger_shared_texts::shared(text); }

template <typename J>
QString pooledText(const J &value) {
  return value.is_string() ? pooled(value.template get_ref<const std::string &>()) : ledger_json::textOf(value);
}

// One record's reading: strict (a wrong value throws) or tolerant (it reads as the field's
// default and the record is marked damaged).
struct RecordReading {
  bool tolerant = false;
  bool damaged = false;

  template <typename Read, typename T>
  auto value(Read read, T fallback) -> decltype(read()) {
    if (!tolerant) return read();
    try {
      return read();
    } catch (const LedgerFormatError &) {
      damaged = true;
      return fallback;
    }
  }
};

template <typename J>
StudentGradeEntry gradeFrom(const J &map, RecordReading &r) {
  StudentGradeEntry g;
  g.title =
      r.value([&] { return ledger_json::text(map, "title", QStringLiteral(u"تقييم")); }, QStringLiteral(u"تقييم"));
  const auto number = [&](const char *key, double fallback) {
    return r.value([&] { return ledger_json::real(map, key, fallback, ledger_numbers::gradeNumber); }, fallback);
  };
  g.score = number("score", 0.0);
  g.maxScore = number("maxScore", 10.0);
  g.dateIso = r.value([&] { return ledger_json::text(map, "dateIso"); }, QString());
  return g;
}

template <typename J>
GroupStudent studentFrom(const J &map, RecordReading &r) {
  const auto text = [&](const char *key) { return r.value([&] { return ledger_json::text(map, key); }, QString()); };
  GroupStudent s;
  s.id = text("id");
  s.name = text("name");
  s.parentPhone = text("parentPhone");
  s.bonusPoints = r.value([&] { return ledger_json::integer(map, "bonusPoints", 0, ledger_numbers::bonusPoints); }, 0);
  if (const J *attendance = r.value([&] { return ledger_json::object(map, "attendanceByDate"); }, nullptr)) {
    for (auto it = attendance->begin(); it != attendance->end(); ++it)
      s.attendanceByDate.insert(pooled(it.key()), pooledText(it.value()));
    s.attendanceByDate.squeeze();
  }
  if (const J *grades = r.value([&] { return ledger_json::array(map, "grades"); }, nullptr)) {
    s.grades.reserve(static_cast<qsizetype>(grades->size()));
    for (const J &entry : *grades)
      if (entry.is_object()) s.grades.append(gradeFrom(entry, r));
  }
  s.studentCode = text("studentCode");
  s.teacherNote = text("teacherNote");
  s.feeStatus = text("feeStatus");
  s.portalSecret = text("portalSecret");
  return s;
}

template <typename J>
TeacherGroup groupFrom(const J &map, const DamagedRecords *damaged) {
  RecordReading r{damaged != nullptr};
  const auto text = [&](const char *key, const QString &fallback = {}) {
    return r.value([&] { return ledger_json::text(map, key, fallback); }, fallback);
  };
  const auto position = [&](const char *key) {
    return r.value([&] { return ledger_json::integer(map, key, 1, ledger_numbers::position); }, 1);
  };
  TeacherGroup g;
  g.id = text("id");
  g.name = text("name", QStringLiteral(u"مجموعة"));
  g.gradeLabel = text("gradeLabel");
  g.scheduleLabel = text("scheduleLabel");
  g.gradeId = text("gradeId");
  g.currentUnitNumber = position("currentUnitNumber");
  g.currentLessonNumber = position("currentLessonNumber");
  g.monthlyFee =
      r.value([&] { return ledger_json::real(map, "monthlyFee", 200.0, ledger_numbers::monthlyFee); }, 200.0);
  if (const J *students = r.value([&] { return ledger_json::array(map, "students"); }, nullptr)) {
    g.students.reserve(static_cast<qsizetype>(students->size()));
    for (const J &entry : *students) {
      RecordReading student{damaged != nullptr};
      if (!entry.is_object()) {
        if (damaged) damaged->student(g.id, QString::fromStdString(entry.dump()));
        continue;
      }
      g.students.append(studentFrom(entry, student));
      if (student.damaged) damaged->student(g.id, QString::fromStdString(entry.dump()));
    }
  }
  if (r.damaged) damaged->group(QString::fromStdString(map.dump()));
  return g;
}

}  // namespace

namespace {
template <typename Record, typename J>
Record strictly(const J &map, Record (*read)(const J &, RecordReading &)) {
  RecordReading strict;
  return read(map, strict);
}
}  // namespace

StudentGradeEntry readGrade(const Json &map) { return strictly<StudentGradeEntry>(map, &gradeFrom<Json>); }
StudentGradeEntry readGrade(const nlohmann::json &map) {
  return strictly<StudentGradeEntry>(map, &gradeFrom<nlohmann::json>);
}
GroupStudent readStudent(const Json &map) { return strictly<GroupStudent>(map, &studentFrom<Json>); }
GroupStudent readStudent(const nlohmann::json &map) {
  return strictly<GroupStudent>(map, &studentFrom<nlohmann::json>);
}
TeacherGroup readGroup(const Json &map, const DamagedRecords *damaged) { return groupFrom(map, damaged); }
TeacherGroup readGroup(const nlohmann::json &map, const DamagedRecords *damaged) { return groupFrom(map, damaged); }
}  // namespace ledger_records
