// The five result tiers of an online exam by percent, shared by the leaderboard, the student's
// result and the teacher's analytics.
#pragma once
#include <QColor>
#include <QList>
#include <QString>

struct StudentPerformanceTier {
  enum class Icon { trophy, premiumBadge, thumbsUp, risingTrend, refresh };

  QString label;
  QString motto;
  QColor color;
  Icon icon = Icon::refresh;
  // The lowest percent of the tier (inclusive); the last tier has none.
  double lowerBound = 0;

  // Best first.
  static const QList<StudentPerformanceTier> &all();
  // The first tier whose lower bound the unrounded percent reaches; not a number gives the last.
  static const StudentPerformanceTier &forPercent(double percent);
};
