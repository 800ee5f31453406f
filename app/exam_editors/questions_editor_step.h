// The questions step of the guided studio: a strip with "swap all", "swap this question", the
// view toggle and the way back to the settings; the section chips; the selected
// section's editor (or every section's, one under the other); and previous / next / preview.
#pragma once

class AiExamGeneratorPageState;
class QWidget;

namespace exam_editors {

QWidget *buildQuestionsEditorStep(AiExamGeneratorPageState &page, bool isDark, QWidget *parent);

}  // namespace exam_editors
