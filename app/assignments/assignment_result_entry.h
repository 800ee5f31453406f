// One result a student submitted for a coded assignment.
#pragma once
#include <QString>

#include "platform/core/json.h"

struct AssignmentResultEntry {
  QString studentName = QStringLiteral(u"طالب");
  int score = 0;
  int total = 10;
  QString submittedAtIso;

  // Throws AssignmentFormatError when a number holds another kind of value.
  static AssignmentResultEntry fromJson(const Json &map);
  Json toJson() const;
  bool operator==(const AssignmentResultEntry &) const = default;
};
