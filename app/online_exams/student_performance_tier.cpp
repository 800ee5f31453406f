#include "online_exams/student_performance_tier.h"

#include <cmath>

const QList<StudentPerformanceTier> &StudentPerformanceTier::all() {
  using Icon = StudentPerformanceTier::Icon;
  static const QList<StudentPerformanceTier> tiers{
      {QStringLiteral(u"امتياز"), QStringLiteral(u"بطل متفوق 👑"), QColor(0x05, 0x96, 0x69), Icon::trophy, 90},
      {QStringLiteral(u"جيد جداً"), QStringLiteral(u"أداء متميز ⭐"), QColor(0x02, 0x84, 0xC7), Icon::premiumBadge, 80},
      {QStringLiteral(u"جيد"), QStringLiteral(u"مستوى طيب 👍"), QColor(0x7C, 0x3A, 0xED), Icon::thumbsUp, 65},
      {QStringLiteral(u"مقبول"), QStringLiteral(u"ناجح 💪"), QColor(0xD9, 0x77, 0x06), Icon::risingTrend, 50},
      {QStringLiteral(u"يحتاج مراجعة"), QStringLiteral(u"راجع الأخطاء وأعد المحاولة"), QColor(0xDC, 0x26, 0x26),
       Icon::refresh, -INFINITY},
  };
  return tiers;
}

const StudentPerformanceTier &StudentPerformanceTier::forPercent(double percent) {
  const QList<StudentPerformanceTier> &tiers = all();
  if (std::isnan(percent)) return tiers.back();
  for (const StudentPerformanceTier &tier : tiers)
    if (percent >= tier.lowerBound) return tier;
  return tiers.back();
}
