#include "exam_generator/teacher_branding_save.h"

#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/preferences.h"

namespace exam_generator {
// The four keys the page reads its branding from when it opens, each trimmed, so that stray
// spaces typed at the end of a field do not travel to the next exam.
void startTeacherBrandingSave(AiExamGeneratorPageState &page) {
  Preferences::setString(QStringLiteral("vespra_exam_teacher_name"), page._teacherNameController.text.trimmed());
  Preferences::setString(QStringLiteral("vespra_exam_school_name"), page._schoolNameController.text.trimmed());
  Preferences::setString(QStringLiteral("vespra_exam_teacher_phone"), page._teacherPhoneController.text.trimmed());
  Preferences::setString(QStringLiteral("vespra_exam_footer_msg"), page._footerMessageController.text.trimmed());
}
}  // namespace exam_generator
