// The look of one section tab or chip.
#include <QPushButton>

#include "exam_generator/editor_sections.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/accent_button_look.h"

namespace exam_generator {

void styleSectionTab(QPushButton *tab, const ExamEditorSection &section, bool selected) {
  // Strips restyle on every change of the page; an unchanged tab is left alone. The label
  // mixes Arabic with English names ("MRQ & MCQ") and ends in its marks' bracket.
  const QString label = bidi::rightToLeftButtonText(section.label);
  if (tab->text() != label) tab->setText(label);
  applyAccentLook(tab, section.color, selected ? AccentLook::filled : AccentLook::outlined, {}, 14);
}

}  // namespace exam_generator
