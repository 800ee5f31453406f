#include "online_exam_screens/online_exam_tier_look.h"

#include "online_exams/student_performance_tier.h"

namespace online_exam_tier_look {

QString icon(const StudentPerformanceTier &tier) {
  using Icon = StudentPerformanceTier::Icon;
  switch (tier.icon) {
    case Icon::trophy: return QStringLiteral(u"🏆");
    case Icon::premiumBadge: return QStringLiteral(u"🏅");
    case Icon::thumbsUp: return QStringLiteral(u"👍");
    case Icon::risingTrend: return QStringLiteral(u"📈");
    case Icon::refresh: break;
  }
  return QStringLiteral(u"🔄");
}

}  // namespace online_exam_tier_look
