// Damaged copies of a whole-exam AI answer, as a model or a proxy may send them: screened, the
// shape check refuses them or the exam is built from them, never a crash, and an answer the
// check passes always builds an exam.
#include <gtest/gtest.h>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_ai/ai_exam_items.h"
#include "exam_ai/ai_exam_shape.h"
#include "exam_ai/gemini_exam_service.h"
#include "exam_document/editable_exam_state.h"
#include "support/ai_exam_answer.h"
#include "support/json_mutations.h"

namespace {

TEST(AiAnswerDamage, DamagedAnswersAreRefusedOrBuildAnExam) {
  const EditableExamState current(QStringLiteral(u"أ. سلمى"),
                                  *ComprehensiveCurriculumBank::findUnit(QStringLiteral("p6"), 1),
                                  EditableExamState::Options());
  const QByteArray answer = json::dump(completeAiExamAnswer());
  int built = 0;
  for (const QByteArray &bytes : json_mutations::of(answer, 5151, 600)) {
    const std::optional<Json> parsed = json::parse(bytes);
    if (!parsed) continue;
    // As the generator does: the items that are not whole left out first.
    const ScreenedAiExam screened = ai_exam_items::screened(*parsed);
    if (ai_exam_shape::problemWith(screened.answer, QStringLiteral("p6"))) continue;
    EXPECT_NO_THROW(GeminiExamService::applyAiExamToState(screened.answer, current, QStringLiteral(u"الصف")))
        << bytes.left(200).toStdString();
    ++built;
  }
  EXPECT_GT(built, 0) << "some damage (a huge number, a moved piece) leaves a usable answer";
}

}  // namespace
