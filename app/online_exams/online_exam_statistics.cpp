#include "online_exams/online_exam_statistics.h"

#include <algorithm>

#include "platform/core/json.h"

QList<OnlineExamSubmission> sortSubmissionsCompetitively(const QList<OnlineExamSubmission> &submissions) {
  QList<OnlineExamSubmission> ranked = submissions;
  std::stable_sort(ranked.begin(), ranked.end(), [](const OnlineExamSubmission &a, const OnlineExamSubmission &b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.percent != b.percent) return a.percent > b.percent;
    if (a.durationSeconds != b.durationSeconds) return a.durationSeconds < b.durationSeconds;
    return a.submittedAt < b.submittedAt;
  });
  return ranked;
}

double roundToOneDecimal(double value) { return QString::number(value, 'f', 1).toDouble(); }

OnlineExamStatistics OnlineExamStatistics::fromRanked(const QList<OnlineExamSubmission> &ranked) {
  OnlineExamStatistics stats;
  if (ranked.isEmpty()) return stats;
  double sum = 0;
  for (const OnlineExamSubmission &s : ranked) sum += s.percent;
  stats.attemptsCount = static_cast<int>(ranked.size());
  stats.averagePercent = roundToOneDecimal(sum / ranked.size());
  stats.topScoreName = ranked.front().studentName;
  stats.topScorePercent = ranked.front().percent;
  return stats;
}

Json OnlineExamStatistics::toFields(const char *prefix) const {
  const std::string p = prefix;
  Json fields = Json::object();
  fields[p + "attemptsCount"] = attemptsCount;
  fields[p + "averagePercent"] = averagePercent;
  fields[p + "topScoreName"] = json::toStd(topScoreName);
  fields[p + "topScorePercent"] = topScorePercent;
  return fields;
}
