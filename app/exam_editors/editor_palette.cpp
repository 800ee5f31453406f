#include "exam_editors/editor_palette.h"

#include "platform/ui/app_theme.h"
#include "platform/ui/brand_colors.h"

namespace exam_editors {

EditorPalette editorPalette(bool isDark) {
  const ThemeColors theme = AppTheme::colors(isDark);
  EditorPalette p;
  const QColor green(0xFF10B981);
  p.rightAnswer = {green, withAlpha(green, 0.15), isDark ? QColor(0xFF6EE7B7) : QColor(0xFF047857)};
  const QColor indigo(0xFF3F51B5);
  p.secondAnswer = {indigo, withAlpha(indigo, 0.15), isDark ? QColor(0xFFC5CAE9) : QColor(0xFF283593)};
  p.trueMark = isDark ? QColor(0xFF81C784) : QColor(0xFF2E7D32);
  p.falseMark = isDark ? QColor(0xFFE57373) : QColor(0xFFC62828);
  p.stop = QColor(BrandColors::red);
  p.modelAnswer = isDark ? QColor(0xFF86EFAC) : QColor(BrandColors::success);
  p.itemBox = isDark ? QColor(0xFF334155) : QColor(0xFFF8FAFC);
  p.itemBorder = withAlpha(theme.onSurfaceVariant, 0.25);
  p.quietBox = QColor(BrandColors::darkBackground);
  p.muted = theme.onSurfaceVariant;
  p.onAccent = Qt::white;
  p.swapAll = QColor(0xFF7C3AED);
  p.swapThis = QColor(0xFF0284C7);
  p.view = isDark ? theme.primary : QColor(BrandColors::navy);
  p.next = QColor(BrandColors::navy);
  p.preview = QColor(0xFF059669);
  return p;
}

QString css(const QColor &c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

}  // namespace exam_editors
