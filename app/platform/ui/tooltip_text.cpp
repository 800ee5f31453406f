#include "platform/ui/tooltip_text.h"

#include "platform/core/text_limits.h"

namespace {
constexpr qsizetype kTooltipChars = 300;
constexpr int kTooltipLines = 6;
}  // namespace

QString tooltipText(const QString &fullText) { return text_limits::excerpt(fullText, kTooltipChars, kTooltipLines); }
