#include "exam_generator/setup_and_branding_step.h"

#include <QWidget>

namespace exam_generator {
QWidget *_buildSetupAndBrandingStep(AiExamGeneratorPageState &, bool, int, QWidget *parent) {
  return new QWidget(parent);
}
}  // namespace exam_generator
