// One assessment of a student as recorded: what was assessed, the score out of its maximum and
// when (the device's local time, ISO-8601 without a zone, with the fraction of the second).
#pragma once
#include <QString>

#include "platform/core/json.h"

struct StudentGradeEntry {
  QString title = QStringLiteral(u"تقييم");
  double score = 0;
  double maxScore = 10;
  QString dateIso;

  // Tolerant reading: absent or null keys take the defaults above, texts take any value's text
  // form. Throws LedgerFormatError when a number holds another kind of value.
  static StudentGradeEntry fromJson(const Json &map);
  // Keys title, score, maxScore, dateIso in this order; the numbers always with a decimal point.
  Json toJson() const;

  // score / maxScore x 100 clamped to 0..100, unrounded; 0 for a maximum of 0 or less.
  double percent() const;

  bool operator==(const StudentGradeEntry &) const = default;
};
