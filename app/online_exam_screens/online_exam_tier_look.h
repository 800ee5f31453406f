// How a result tier is drawn on the online-exam screens: its icon as a glyph.
#pragma once
#include <QString>

struct StudentPerformanceTier;

namespace online_exam_tier_look {
QString icon(const StudentPerformanceTier &tier);
}  // namespace online_exam_tier_look
