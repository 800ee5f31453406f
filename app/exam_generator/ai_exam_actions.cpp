#include "exam_generator/ai_exam_actions.h"

#include "exam_ai/ai_exam_items.h"
#include "exam_ai/ai_exam_shape.h"
#include "exam_ai/gemini_exam_service.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/cancellable_wait.h"
#include "platform/ui/snack_bar.h"
#include "services/ai_failure_message.h"
#include "services/gemini_proxy_service.h"

namespace exam_generator {

namespace {
QString profileName(ExamDifficultyProfile profile) {
  switch (profile) {
    case ExamDifficultyProfile::standard:
      return QStringLiteral("standard");
    case ExamDifficultyProfile::challenge:
      return QStringLiteral("challenge");
    case ExamDifficultyProfile::ministryBalanced:
      break;
  }
  return QStringLiteral("ministryBalanced");
}

}  // namespace

QCoro::Task<AiExamOutcome> generateAiExam(QPointer<AiExamGeneratorPageState> page, QString topic) {
  if (!page || !page->exam()) co_return AiExamOutcome{};
  if (!GeminiProxyService::isConfigured()) co_return AiExamOutcome{false, GeminiProxyService::notConfiguredMessage()};
  const ModernUnitData unit = page->exam()->unit;
  QCoro::Task<AiReading<Json>> work = GeminiExamService::generateFullExam(
      unit.curriculumTitle, profileName(page->difficultyProfile()), unit.gradeId, unit.gradeNameAr, topic);
  const std::optional<AiReading<Json>> reading =
      co_await awaitCancellable(&page->aiWait(), QStringLiteral(u"جاري صياغة أسئلة الامتحان ونموذج الإجابة..."),
                                GeminiExamService::requestTimeoutMs, std::move(work));
  if (!page || !page->isShown() || !page->exam() || !reading) co_return AiExamOutcome{};
  if (!reading->refusal.isEmpty()) co_return AiExamOutcome{false, reading->refusal};
  const std::optional<Json> &answer = reading->value;
  const QString keptAsItIs = QStringLiteral(u"بقي امتحانك الحالي كما هو؛ حاول مرة أخرى.");
  if (!reading->answered) {
    co_return AiExamOutcome{
        false,
        ai_failure_message::of(
            reading->failure, QStringLiteral(u"تعذر الاتصال بخدمة الذكاء الاصطناعي حالياً. ") + keptAsItIs, keptAsItIs)};
  }
  if (!answer) {
    co_return AiExamOutcome{false, QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي امتحاناً يمكن قراءته. ") + keptAsItIs};
  }
  // An answer written for another grade or unit than the one now open must not replace it.
  if (page->exam()->unit.gradeId != unit.gradeId || page->exam()->unit.unitNumber != unit.unitNumber) {
    co_return AiExamOutcome{
        false, QStringLiteral(u"تغيّر الصف أو الوحدة أثناء التوليد، فلم يُستبدل الامتحان. أعد التوليد للصف الحالي.")};
  }
  // The paper is judged on the items it can print as the AI wrote them; the rest are said.
  const ScreenedAiExam screened = ai_exam_items::screened(*answer);
  const QString leftOut = screened.leftOut.sentence(arabic_nouns::item);
  if (const std::optional<QString> problem = ai_exam_shape::problemWith(screened.answer, unit.gradeId))
    co_return AiExamOutcome{false, leftOut.isEmpty() ? *problem : *problem + QLatin1Char(' ') + leftOut};

  page->replaceExam(GeminiExamService::applyAiExamToState(screened.answer, *page->exam(), unit.gradeNameAr));
  // The new paper shows in the preview; only items of the answer that were left out are said.
  if (!leftOut.isEmpty())
    SnackBar::show(QStringLiteral(u"تمت صياغة امتحان جديد بالذكاء الاصطناعي.") + QLatin1Char(' ') + leftOut,
                   SnackBarKind::warning, 2 * SnackBar::defaultDurationMs);
  co_return AiExamOutcome{true, {}};
}

}  // namespace exam_generator
