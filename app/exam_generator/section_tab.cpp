// The look of one section tab or chip.
#include <QPushButton>

#include "exam_generator/editor_sections.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/app_theme.h"

namespace exam_generator {

void styleSectionTab(QPushButton *tab, const ExamEditorSection &section, bool selected, bool isDark) {
  const ThemeColors c = AppTheme::colors(isDark);
  const QColor fill = selected ? section.color : (isDark ? c.pill : c.surface);
  const QColor border = selected ? section.color : c.outlineVariant;
  const QColor text = selected || isDark ? c.onBrand : section.color;
  const QString sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                      "border-radius: 14px; padding: 4px 12px; font-weight: 700; }")
                           .arg(styleSheetColor(fill), styleSheetColor(text), styleSheetColor(border));
  // Strips restyle on every change of the page; an unchanged tab is left alone. The label
  // mixes Arabic with English names ("MRQ & MCQ") and ends in its marks' bracket.
  const QString label = bidi::rightToLeftButtonText(section.label);
  if (tab->text() != label) tab->setText(label);
  if (tab->styleSheet() != sheet) tab->setStyleSheet(sheet);
}

}  // namespace exam_generator
