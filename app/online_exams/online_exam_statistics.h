// The attempts of an exam in their competitive order and the figures an exam and its feed post
// show of them (count, mean percent, the leader).
#pragma once
#include <QList>
#include <QString>

#include "online_exams/online_exam_submission.h"
#include "platform/core/json_fwd.h"

// Higher score first, then higher percent, then the shorter run, then the earlier submission
// (times compared as text). The given list is not changed.
QList<OnlineExamSubmission> sortSubmissionsCompetitively(const QList<OnlineExamSubmission> &submissions);

struct OnlineExamStatistics {
  // The exam document's keys, the same inside its post's "onlineExamSummary".
  static constexpr const char *fieldNames[] = {"attemptsCount", "averagePercent", "topScoreName", "topScorePercent"};

  int attemptsCount = 0;
  double averagePercent = 0;
  QString topScoreName;
  double topScorePercent = 0;

  // From attempts already in competitive order: the leader is the first.
  static OnlineExamStatistics fromRanked(const QList<OnlineExamSubmission> &ranked);
  // The four fields, under "prefix" + name ("onlineExamSummary." for the post).
  Json toFields(const char *prefix = "") const;
  bool operator==(const OnlineExamStatistics &) const = default;
};

// A percent as stored: rounded to one decimal as its one-decimal text reads back.
double roundToOneDecimal(double value);
