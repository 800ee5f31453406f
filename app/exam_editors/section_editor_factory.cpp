#include "exam_editors/section_editor_factory.h"

#include <QWidget>

#include "exam_editors/editor_context.h"
#include "exam_editors/questions_editor_step.h"
#include "exam_editors/section_editors.h"
#include "exam_generator/section_editor_kind.h"
#include "platform/ui/app_theme.h"

namespace exam_editors {

QWidget *buildSectionEditor(AiExamGeneratorPageState &page, const exam_generator::ExamEditorSection &section,
                            bool isDark, QWidget *parent) {
  if (!page.exam()) return new QWidget(parent);
  const EditorContext context{&page, section, isDark};
  using K = SectionEditorKind;
  switch (exam_generator::sectionEditorKind(*page.exam(), section.idx)) {
    case K::listening:
      return buildListeningEditor(context, parent);
    case K::mcq:
      return buildMcqEditor(context, parent);
    case K::secondaryMultiSelectAndMcq:
      return buildMultiSelectAndMcqEditor(context, parent);
    case K::boxFill:
      return buildBoxFillEditor(context, parent);
    case K::comprehension:
      return buildPassageEditor(context, parent);
    case K::brackets:
      return buildBracketEditor(context, parent);
    case K::punctuation:
      return buildPunctuationEditor(context, parent);
    case K::reorder:
      return buildReorderEditor(context, parent);
    case K::paragraph:
      return buildWritingEditor(context, parent);
    case K::story:
      return buildStoryEditor(context, parent);
    case K::rewrite:
      return buildRewriteEditor(context, parent);
    case K::dialogue:
      return buildDialogueEditor(context, parent);
    case K::secondaryTranslation:
      return buildTranslationEditor(context, parent);
    case K::header:
      break;
  }
  return new QWidget(parent);
}

SectionEditorHooks sectionEditorHooks() {
  SectionEditorHooks hooks;
  hooks.questionCard = buildSectionEditor;
  hooks.questionsStep = buildQuestionsEditorStep;
  hooks.openListeningSheet = [](AiExamGeneratorPageState &page, QWidget *host) {
    if (!page.exam()) return;
    // Opened from the script card, also in grades without a listening question: the sheet then
    // edits the paper's first question, in the colour of the first section.
    const QList<exam_generator::ExamEditorSection> sections = exam_generator::getEditorSections(page);
    exam_generator::ExamEditorSection section = sections.value(1, sections.first());
    for (const exam_generator::ExamEditorSection &s : sections)
      if (exam_generator::sectionEditorKind(*page.exam(), s.idx) == SectionEditorKind::listening) section = s;
    const int question = page.exam()->sectionPlan().firstQuestionOf(ExamSectionKind::listening);
    openListeningSheet(EditorContext{&page, section, AppTheme::isDark()}, host, question > 0 ? question : 1);
  };
  return hooks;
}

}  // namespace exam_editors
