#include "teacher_groups/ledger_group_text_reader.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "teacher_groups/ledger_number_rules.h"
#include "teacher_groups/ledger_shared_texts.h"

namespace ledger_group_text {
namespace {

using Sax = nlohmann::json;

enum class Kind { text, sharedText, integer, real, list, map };

struct Key {
  const char *name;
  Kind kind;
  const NumberRule *rule = nullptr;  // what a number field holds (ledger_number_rules.h)
};

// The keys of each record in the order the ledger writes them; a key's position is its bit in
// the record's set of keys seen.
constexpr Key kGroupKeys[] = {{"id", Kind::text},
                              {"name", Kind::text},
                              {"gradeLabel", Kind::text},
                              {"scheduleLabel", Kind::text},
                              {"gradeId", Kind::text},
                              {"currentUnitNumber", Kind::integer, &ledger_numbers::position},
                              {"currentLessonNumber", Kind::integer, &ledger_numbers::position},
                              {"monthlyFee", Kind::real, &ledger_numbers::monthlyFee},
                              {"students", Kind::list}};
constexpr Key kStudentKeys[] = {{"id", Kind::text},
                                {"name", Kind::text},
                                {"parentPhone", Kind::text},
                                {"bonusPoints", Kind::integer, &ledger_numbers::bonusPoints},
                                {"attendanceByDate", Kind::map},
                                {"grades", Kind::list},
                                {"studentCode", Kind::text},
                                {"teacherNote", Kind::text},
                                {"feeStatus", Kind::sharedText},
                                {"portalSecret", Kind::text}};
constexpr Key kGradeKeys[] = {{"title", Kind::sharedText},
                              {"score", Kind::real, &ledger_numbers::gradeNumber},
                              {"maxScore", Kind::real, &ledger_numbers::gradeNumber},
                              {"dateIso", Kind::sharedText}};

template <std::size_t N>
int indexOf(const Key (&keys)[N], const std::string &name) {
  for (std::size_t i = 0; i < N; ++i)
    if (name.size() == std::strlen(keys[i].name) && name.compare(keys[i].name) == 0) return static_cast<int>(i);
  return -1;
}

// The parser's events, each placed straight into the record being read; false stops the parse
// at the first thing that is not in the ledger's own form.
class Reader {
 public:
  TeacherGroup group;
  bool complete = false;

  bool null() { return false; }
  bool boolean(bool) { return false; }
  bool binary(Sax::binary_t &) { return false; }
  bool number_integer(Sax::number_integer_t value) { return number(static_cast<double>(value)); }
  bool number_unsigned(Sax::number_unsigned_t value) { return number(static_cast<double>(value)); }
  bool number_float(Sax::number_float_t value, const std::string &) { return number(value); }

  bool string(std::string &value) {
    if (at_ == At::attendance) {
      student_.attendanceByDate.insert(dateKey_, ledger_shared_texts::shared(value));
      return true;
    }
    if (!expecting_ || (kind_ != Kind::text && kind_ != Kind::sharedText)) return false;
    expecting_ = false;
    *textField() = kind_ == Kind::sharedText ? ledger_shared_texts::shared(value) : QString::fromStdString(value);
    return true;
  }

  bool start_object(std::size_t) {
    switch (at_) {
      case At::start:
        at_ = At::group;
        seen_ = 0;
        return true;
      case At::students:
        at_ = At::student;
        student_ = {};
        seen_ = 0;
        return true;
      case At::grades:
        at_ = At::grade;
        grade_ = {};
        seenInGrade_ = 0;
        return true;
      case At::student:
        if (!expecting_ || kind_ != Kind::map) return false;
        expecting_ = false;
        at_ = At::attendance;
        return true;
      default:
        return false;
    }
  }

  bool key(std::string &name) {
    switch (at_) {
      case At::group:
        return expect(kGroupKeys, name, seen_);
      case At::student:
        return expect(kStudentKeys, name, seen_);
      case At::grade:
        return expect(kGradeKeys, name, seenInGrade_);
      case At::attendance:
        dateKey_ = ledger_shared_texts::shared(name);
        return true;
      default:
        return false;
    }
  }

  bool end_object() {
    switch (at_) {
      case At::group:
        at_ = At::end;
        complete = true;
        return true;
      case At::student:
        group.students.append(std::move(student_));
        at_ = At::students;
        return true;
      case At::attendance:
        student_.attendanceByDate.squeeze();
        at_ = At::student;
        return true;
      case At::grade:
        student_.grades.append(std::move(grade_));
        at_ = At::grades;
        return true;
      default:
        return false;
    }
  }

  bool start_array(std::size_t) {
    if (!expecting_ || kind_ != Kind::list) return false;
    expecting_ = false;
    if (at_ == At::group) {
      groupSeen_ = seen_;
      at_ = At::students;
      return true;
    }
    if (at_ == At::student) {
      at_ = At::grades;
      return true;
    }
    return false;
  }

  bool end_array() {
    if (at_ == At::students) {
      at_ = At::group;
      seen_ = groupSeen_;
      return true;
    }
    if (at_ == At::grades) {
      at_ = At::student;
      return true;
    }
    return false;
  }

  bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

 private:
  enum class At { start, group, students, student, attendance, grades, grade, end };

  template <std::size_t N>
  bool expect(const Key (&keys)[N], const std::string &name, quint32 &seen) {
    if (expecting_) return false;
    const int index = indexOf(keys, name);
    if (index < 0 || (seen & (1u << index))) return false;
    seen |= 1u << index;
    kind_ = keys[index].kind;
    rule_ = keys[index].rule;
    field_ = index;
    expecting_ = true;
    return true;
  }

  // A number its field holds, integers by their integer part; any other is left to the tolerant
  // reading, which keeps its record aside.
  bool number(double value) {
    if (!expecting_ || !rule_) return false;
    expecting_ = false;
    if (kind_ == Kind::integer) {
      const double whole = std::trunc(value);
      if (!typed_number::holds(*rule_, whole)) return false;
      *integerField() = static_cast<int>(whole);
      return true;
    }
    if (!typed_number::holds(*rule_, value)) return false;
    *realField() = value;
    return true;
  }

  QString *textField() {
    switch (at_) {
      case At::group: {
        QString *fields[] = {&group.id, &group.name, &group.gradeLabel, &group.scheduleLabel, &group.gradeId};
        return fields[field_];
      }
      case At::student: {
        QString *fields[] = {&student_.id,
                             &student_.name,
                             &student_.parentPhone,
                             nullptr,
                             nullptr,
                             nullptr,
                             &student_.studentCode,
                             &student_.teacherNote,
                             &student_.feeStatus,
                             &student_.portalSecret};
        return fields[field_];
      }
      default:
        return field_ == 0 ? &grade_.title : &grade_.dateIso;
    }
  }
  int *integerField() {
    if (at_ == At::student) return &student_.bonusPoints;
    return field_ == 5 ? &group.currentUnitNumber : &group.currentLessonNumber;
  }
  double *realField() {
    if (at_ == At::grade) return field_ == 1 ? &grade_.score : &grade_.maxScore;
    return &group.monthlyFee;
  }

  At at_ = At::start;
  bool expecting_ = false;  // a key was read and its value is next
  Kind kind_ = Kind::text;
  const NumberRule *rule_ = nullptr;
  int field_ = 0;
  quint32 seen_ = 0, groupSeen_ = 0, seenInGrade_ = 0;
  GroupStudent student_;
  StudentGradeEntry grade_;
  QString dateKey_;
};

}  // namespace

std::optional<TeacherGroup> read(QByteArrayView utf8) {
  Reader reader;
  const char *begin = utf8.data();
  const bool parsed = Sax::sax_parse(begin, begin + utf8.size(), &reader);
  if (!parsed || !reader.complete) return std::nullopt;
  return std::move(reader.group);
}

}  // namespace ledger_group_text
