#include "exam_generator/section_editor_dispatch.h"

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/editor_decor.h"
#include "exam_generator/editor_sections.h"
#include "exam_generator/header_metadata_editor.h"
#include "exam_generator/section_editor_kind.h"

namespace exam_generator {

QWidget *buildEditorForSection(AiExamGeneratorPageState &page, bool isDark, int idx, QWidget *parent) {
  if (!page.exam() || sectionEditorKind(*page.exam(), idx) == SectionEditorKind::header)
    return buildHeaderAndMetadataEditor(page, parent);
  const QList<ExamEditorSection> sections = getEditorSections(page);
  // An index beyond the list still has an editor (the fourth primary list's MCQs); it takes
  // the colour of the header entry.
  ExamEditorSection section{idx, QString(), sections.first().color};
  if (idx >= 0 && idx < sections.size()) section = sections.at(idx);
  if (const auto &card = page.inputs().sectionEditors.questionCard) return card(page, section, isDark, parent);
  return greyNote(section.label, parent);
}

QWidget *buildSelectedSectionEditor(AiExamGeneratorPageState &page, bool isDark, QWidget *parent) {
  return buildEditorForSection(page, isDark, page.selectedSectionIdx(), parent);
}

}  // namespace exam_generator
