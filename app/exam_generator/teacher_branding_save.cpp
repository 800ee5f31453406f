#include "exam_generator/teacher_branding_save.h"

#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/preferences.h"

namespace exam_generator {
// The page state's own branding save takes this place once it is there; until then the same
// four keys are written here, trimmed, in the page's order.
void startTeacherBrandingSave(AiExamGeneratorPageState &page) {
  Preferences::setString(QStringLiteral("vespra_exam_teacher_name"), page._teacherNameController.text.trimmed());
  Preferences::setString(QStringLiteral("vespra_exam_school_name"), page._schoolNameController.text.trimmed());
  Preferences::setString(QStringLiteral("vespra_exam_teacher_phone"), page._teacherPhoneController.text.trimmed());
  Preferences::setString(QStringLiteral("vespra_exam_footer_msg"), page._footerMessageController.text.trimmed());
}
}  // namespace exam_generator
