// The exam at a glance, as the exam's feed post carries it (its "onlineExamSummary" map).
#pragma once
#include <QString>

#include "platform/core/json_fwd.h"

struct OnlineExamSummary {
  QString examId;
  QString shareCode;
  QString title;
  QString gradeId;
  QString gradeTitle;
  QString unitLabel;
  int questionCount = 0;
  int totalMarks = 0;
  int timeLimitMinutes = 0;
  int attemptsCount = 0;
  double averagePercent = 0;
  QString topScoreName;
  double topScorePercent = 0;
  bool allowRetake = false;
  bool hasPasscode = false;
  bool isClosed = false;

  // Throws OnlineExamFormatError when a number field holds another kind of value.
  static OnlineExamSummary fromMap(const Json &map);
  Json toMap() const;
  bool operator==(const OnlineExamSummary &) const = default;
};
