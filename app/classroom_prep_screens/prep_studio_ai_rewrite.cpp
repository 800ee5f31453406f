// The studio's AI rewrite: one request at a time under a wait the teacher can cancel, its answer
// checked against what the plan holds and written only into the lesson it was asked for.
#include <QPointer>

#include "classroom_prep_screens/classroom_prep_studio_page.h"
#include "platform/ui/snack_bar.h"
#include "services/ai_answer_bounds.h"
#include "services/ai_failure_message.h"
#include "services/gemini_proxy_service.h"

namespace rewrite = lesson_plan_ai_rewrite;

namespace {
QString unchangedMessage() {
  return QStringLiteral(
      u"لم يحمل رد الذكاء الاصطناعي نصاً جديداً لأي قسم من أقسام التحضير، فلم يتغير شيء. حاول مرة أخرى.");
}
}  // namespace

AiRewriteRequest ClassroomPrepStudioPage::aiRequestForCurrentLesson(AiEnhanceMode mode) const {
  return {gradeId_, selectedUnit_, selectedLesson_, lessonPlan_ ? lessonPlan_->lessonTitle : QString(), mode};
}

bool ClassroomPrepStudioPage::isShowingLessonOf(const AiRewriteRequest &asked) const {
  return lessonPlan_ && asked.gradeId == gradeId_ && asked.unit == selectedUnit_ && asked.lesson == selectedLesson_;
}

QCoro::Task<> ClassroomPrepStudioPage::enhanceLessonPlanWithAi(AiEnhanceMode mode) {
  if (!lessonPlan_ || aiWait_.isRunning()) co_return;
  if (!GeminiProxyService::isConfigured()) {
    // Nothing is sent without a configured proxy; the plan stays as it is.
    SnackBar::show(GeminiProxyService::notConfiguredMessage(), SnackBarKind::warning);
    co_return;
  }
  QPointer<ClassroomPrepStudioPage> self = this;
  const AiRewriteRequest asked = aiRequestForCurrentLesson(mode);
  aiBusyMode_ = mode;
  // Named locals, not temporaries, cross the suspension (the controls follow the wait's signals).
  const QString busyLabel = rewrite::textsFor(mode).busyLabel;
  QCoro::Task<GeminiReply> work = rewrite::request(rewrite::prompt(*lessonPlan_, mode));
  const std::optional<GeminiReply> reply =
      co_await awaitCancellable(&aiWait_, busyLabel, GeminiProxyService::defaultTimeoutMs, std::move(work));
  if (!self) co_return;
  aiBusyMode_.reset();
  if (reply) applyAiAnswer(asked, *reply);
}

void ClassroomPrepStudioPage::applyAiAnswer(const AiRewriteRequest &asked, const GeminiReply &reply) {
  if (!lessonPlan_) return;
  if (const QString refusal = ai_answer_bounds::refusal(reply, rewrite::kAnswerBounds); !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error);
    return;
  }
  if (!reply.text || reply.text->trimmed().isEmpty()) {
    SnackBar::show(ai_failure_message::of(reply.failure, rewrite::kNoAnswerMessage,
                                          QStringLiteral(u"خطة التحضير القياسية متوفرة أوفلاين.")),
                   SnackBarKind::error);
    return;
  }
  const std::optional<rewrite::RewrittenSections> sections = rewrite::parseAnswer(*reply.text);
  if (!sections) {
    SnackBar::show(rewrite::kUnreadableMessage, SnackBarKind::error);
    return;
  }
  if (isShowingLessonOf(asked))
    applyRewrite(asked, *sections);
  else
    offerRewriteForItsLesson(asked, *sections);
}

void ClassroomPrepStudioPage::applyRewrite(const AiRewriteRequest &asked, const rewrite::RewrittenSections &sections) {
  const LessonPlanModel rewritten = rewrite::apply(*lessonPlan_, sections);
  if (rewritten == *lessonPlan_) {
    SnackBar::show(unchangedMessage(), SnackBarKind::info);
    return;
  }
  // The teacher's own wording is kept, so the rewrite can be taken back.
  planBeforeAi_ = lessonPlan_;
  lessonPlan_ = rewritten;
  bump();
  QPointer<ClassroomPrepStudioPage> self = this;
  SnackBar::show(rewrite::textsFor(asked.mode).successMessage, SnackBarKind::success, SnackBar::defaultDurationMs,
                 QStringLiteral(u"تراجع"), [self] {
                   if (self) self->undoAiRewrite();
                 });
}

void ClassroomPrepStudioPage::offerRewriteForItsLesson(const AiRewriteRequest &asked,
                                                       const rewrite::RewrittenSections &sections) {
  const QString message = QStringLiteral(
                              u"وصلت الصياغة المطلوبة لـ «%1» بعد انتقالك إلى درس آخر، فلم تُكتب في"
                              u" الدرس المفتوح الآن.")
                              .arg(asked.lessonTitle);
  // Another grade or unit loads its own data: the answer is left there rather than raced in.
  if (asked.gradeId != gradeId_ || asked.unit != selectedUnit_) {
    SnackBar::show(message, SnackBarKind::info);
    return;
  }
  QPointer<ClassroomPrepStudioPage> self = this;
  SnackBar::show(message, SnackBarKind::info, SnackBar::untilDismissed, QStringLiteral(u"فتح درسها وتطبيقها"),
                 [self, asked, sections] {
                   if (!self || self->gradeId_ != asked.gradeId || self->selectedUnit_ != asked.unit) return;
                   self->selectLesson(asked.lesson);
                   if (self->isShowingLessonOf(asked)) self->applyRewrite(asked, sections);
                 });
}

void ClassroomPrepStudioPage::undoAiRewrite() {
  if (!planBeforeAi_) return;
  lessonPlan_ = *planBeforeAi_;
  planBeforeAi_.reset();
  bump();
}
