// The look of one section tab or chip.
#include <QPushButton>

#include "exam_generator/editor_sections.h"

namespace exam_generator {

namespace {
const QColor kDarkSlate(0x33, 0x41, 0x55);
const QColor kGreyBorder(158, 158, 158, 77);

QString rgba(const QColor &c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
}  // namespace

void styleSectionTab(QPushButton *tab, const ExamEditorSection &section, bool selected, bool isDark) {
  const QColor fill = selected ? section.color : (isDark ? kDarkSlate : QColor(Qt::white));
  const QColor border = selected ? section.color : kGreyBorder;
  const QColor text = selected || isDark ? QColor(Qt::white) : section.color;
  const QString sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                      "border-radius: 14px; padding: 4px 12px; font-weight: 700; }")
                           .arg(rgba(fill), rgba(text), rgba(border));
  // Strips restyle on every change of the page; an unchanged tab is left alone.
  if (tab->text() != section.label) tab->setText(section.label);
  if (tab->styleSheet() != sheet) tab->setStyleSheet(sheet);
}

}  // namespace exam_generator
