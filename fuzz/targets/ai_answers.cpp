// An AI answer to the exam generator: the bounds measure its text and JSON, the items that are
// not whole are left out, and an answer that then passes the shape check of a grade always
// becomes an exam.
#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_ai/ai_exam_items.h"
#include "exam_ai/ai_exam_shape.h"
#include "exam_ai/gemini_exam_service.h"
#include "exam_document/editable_exam_state.h"
#include "support/fuzz_setup.h"

namespace {
const EditableExamState &currentExam() {
  static const EditableExamState exam(QStringLiteral(u"أ. سلمى"),
                                      *ComprehensiveCurriculumBank::findUnit(QStringLiteral("p6"), 1),
                                      EditableExamState::Options());
  return exam;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  (void)currentExam();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString answer = QString::fromUtf8(fuzz_setup::bytesOf(data, size));
  if (!ai_answer_bounds::refusal(answer, GeminiExamService::fullExamBounds).isEmpty()) return 0;
  (void)ai_answer_bounds::refusal(answer, GeminiExamService::questionBlockBounds);
  const std::optional<Json> parsed = json::parse(answer);
  if (!parsed) return 0;
  if (parsed->is_object() && parsed->contains("items") && (*parsed)["items"].is_array()) {
    for (const Json &item : (*parsed)["items"]) (void)GeminiExamService::normalizeMcq(item);
  }
  // As the generator does: the items that are not whole left out, then the shape judged.
  const ScreenedAiExam screened = ai_exam_items::screened(*parsed);
  if (ai_exam_shape::problemWith(screened.answer, QStringLiteral("p6"))) return 0;
  (void)GeminiExamService::applyAiExamToState(screened.answer, currentExam(), QStringLiteral(u"الصف"));
  return 0;
}
