// The AI rewrite of a plan's seven teaching sections in one of two styles: the prompt, the
// request, and how an answer is read. An answer is untrusted: what cannot be read as a JSON
// object changes nothing, and only the seven sections it names may change.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "classroom_prep/lesson_plan_model.h"
#include "services/ai_answer_bounds.h"
#include "services/gemini_proxy_service.h"

enum class AiEnhanceMode { moeFormal, classroomFun };

struct AiEnhanceModeTexts {
  QString chipLabel;
  QString busyLabel;
  QString directive;
  QString successMessage;
};

namespace lesson_plan_ai_rewrite {

AiEnhanceModeTexts textsFor(AiEnhanceMode mode);
QString prompt(const LessonPlanModel &plan, AiEnhanceMode mode);

// What the proxy gave; no text when AI is not set up or no answer came.
QCoro::Task<GeminiReply> request(QString prompt);

// What the plan can hold of an answer: seven sections of a page each, in one small object.
inline constexpr AiAnswerBounds kAnswerBounds{.mostChars = 40000, .mostItems = 50, .mostTextChars = 4000};

// The seven sections an answer carries; a missing or null key is left empty.
struct RewrittenSections {
  std::optional<QString> objectives, warmUp, presentationSteps, studentActivities, differentiation, evaluation,
      homework;
};
// Nothing when the answer holds no JSON object.
std::optional<RewrittenSections> parseAnswer(const QString &answer);
// The plan with the answer's sections in place of its own; everything else as it was.
LessonPlanModel apply(const LessonPlanModel &plan, const RewrittenSections &sections);

inline const QString kNoAnswerMessage =
    QStringLiteral(u"تعذر الاتصال بالذكاء الاصطناعي حالياً؛ خطة التحضير القياسية متوفرة أوفلاين.");
inline const QString kUnreadableMessage = QStringLiteral(u"تعذر تحليل استجابة الـ AI، حاول مرة أخرى.");

}  // namespace lesson_plan_ai_rewrite
