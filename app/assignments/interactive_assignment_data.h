// A coded homework assignment as the device keeps it: the task, its grade and unit, and the
// results submitted so far, newest first.
#pragma once
#include <QList>
#include <QString>
#include <stdexcept>

#include "assignments/assignment_result_entry.h"
#include "platform/core/json.h"

enum class AssignmentTaskType { dictation, gameQuiz };

// A stored record with a value of the wrong kind: its reader gives up on the whole list.
struct AssignmentFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct InteractiveAssignmentData {
  QString code;
  QString title = QStringLiteral(u"واجب تفاعلي");
  AssignmentTaskType taskType = AssignmentTaskType::dictation;
  QString gradeId = QStringLiteral("prep3");
  int unitNumber = 1;
  int itemCount = 10;
  QString teacherName = QStringLiteral(u"المعلم");
  QString createdAtIso;
  QList<AssignmentResultEntry> results;

  // Texts take the text form of any value; a number that holds another kind of value, or
  // results that are not a list, throw AssignmentFormatError.
  static InteractiveAssignmentData fromJson(const Json &map);
  Json toJson() const;
  bool operator==(const InteractiveAssignmentData &) const = default;
};

namespace assignment_json {
// The stored text form of a field: a number as its decimal text, null or absent as fallback.
QString text(const Json &map, const char *key, const QString &fallback);
// Any number truncated toward zero when it is a count (0 and up, within an int); absent or null
// gives fallback; another kind, or a number outside that range, throws.
int integer(const Json &map, const char *key, int fallback);
}  // namespace assignment_json
