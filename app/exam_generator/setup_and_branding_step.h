// Step 0 of the guided studio: scope, school type, grade and unit, difficulty and model, and
// the collapsible branding card.
#pragma once

class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
// The step refreshes itself whenever the page state changes.
QWidget *_buildSetupAndBrandingStep(AiExamGeneratorPageState &page, bool isDark, int questionSectionCount,
                                    QWidget *parent);
}  // namespace exam_generator
