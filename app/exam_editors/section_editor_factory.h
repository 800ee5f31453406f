// The section editors as the generator takes them: the card of any question section, by the
// editor kind its exam's section plan names, and the listening sheet of the script card.
#pragma once

#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_editors {

SectionEditorHooks sectionEditorHooks();

QWidget *buildSectionEditor(AiExamGeneratorPageState &page, const exam_generator::ExamEditorSection &section,
                            bool isDark, QWidget *parent);

}  // namespace exam_editors
