#include "exam_editors/editor_palette.h"

#include "platform/ui/app_theme.h"
#include "platform/ui/status_colors.h"

namespace exam_editors {

EditorPalette editorPalette(bool isDark) {
  const ThemeColors theme = AppTheme::colors(isDark);
  const StatusColors status = statusColors(isDark);
  EditorPalette p;
  const auto mark = [](const StatusRole &role) {
    return MarkColors{role.accent, withAlpha(role.accent, 0.15), role.onContainer};
  };
  p.rightAnswer = mark(status.success);
  p.secondAnswer = mark(status.info);
  p.trueMark = isDark ? status.success.onContainer : status.success.accent;
  p.falseMark = isDark ? status.error.onContainer : status.error.accent;
  p.stop = theme.danger;
  p.modelAnswer = isDark ? status.success.onContainer : theme.success;
  p.itemBox = isDark ? theme.pill : theme.quiet;
  p.itemBorder = withAlpha(theme.onSurfaceVariant, 0.25);
  p.quietBox = theme.background;
  p.muted = theme.onSurfaceVariant;
  p.onAccent = theme.onBrand;
  p.swapAll = QColor(ThemeAccents::violet);
  p.swapThis = QColor(ThemeAccents::skyBlue);
  p.view = isDark ? theme.primary : theme.brand;
  p.next = theme.brand;
  p.preview = theme.success;
  return p;
}

}  // namespace exam_editors
