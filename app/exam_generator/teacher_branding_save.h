// Writing the teacher's branding (name, school, phone, footer message) to the preferences, so
// that the next opening of the generator starts with it.
#pragma once

class AiExamGeneratorPageState;

namespace exam_generator {
// Not awaited: one save runs per keystroke and each writes the page's texts as they are when
// it runs, so the last one leaves the latest texts.
void startTeacherBrandingSave(AiExamGeneratorPageState &page);
}  // namespace exam_generator
