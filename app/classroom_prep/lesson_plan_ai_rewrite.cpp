#include "classroom_prep/lesson_plan_ai_rewrite.h"

#include <QStringList>

#include "platform/core/json.h"
#include "services/gemini_proxy_service.h"

namespace lesson_plan_ai_rewrite {

AiEnhanceModeTexts textsFor(AiEnhanceMode mode) {
  if (mode == AiEnhanceMode::moeFormal)
    return {QStringLiteral(u"صياغة للتوجيه (SMART)"), QStringLiteral(u"جارٍ الصياغة للتوجيه..."),
            QStringLiteral("Focus on Egyptian MOE ELT supervisor inspection standards: Bloom-taxonomy SMART behavioral "
                           "objectives, clear Teacher vs. Student roles, measurable formative evaluation, and explicit "
                           "Support/Challenge differentiation."),
            QStringLiteral(u"تمت صياغة التحضير بمعيار التوجيه الفني (MOE SMART) بنجاح.")};
  return {QStringLiteral(u"أنشطة تفاعلية للفصل"), QStringLiteral(u"جارٍ توليد الأنشطة..."),
          QStringLiteral(
              "Focus on engaging interactive classroom teaching: lively 5-minute warm-up game, active pair/group "
              "discovery tasks, creative student activities, and fun communicative wrap-up."),
          QStringLiteral(u"تم تحديث التحضير بأنشطة تفاعلية شيقة للفصل بنجاح.")};
}

QString prompt(const LessonPlanModel &plan, AiEnhanceMode mode) {
  QStringList words;
  for (const RevisionVocabRow &row : plan.vocabRows) words.append(row.word);
  const QStringList lines{
      QStringLiteral("Write an English teacher's lesson preparation details as pure JSON (no markdown, no emojis):"),
      QStringLiteral("Style Directive: ") + textsFor(mode).directive,
      QStringLiteral("Grade: ") + plan.gradeTitle,
      QStringLiteral("Unit: ") + plan.unitTitle,
      QStringLiteral("Lesson: ") + plan.lessonTitle,
      QStringLiteral("Target Vocabulary: ") + words.join(QStringLiteral(", ")),
      QStringLiteral("Return JSON with exact keys:"),
      QStringLiteral("{"),
      QStringLiteral(
          "  \"objectives\": \"By the end of the lesson, students will be able to:\\n1. ...\\n2. ...\\n3. ...\","),
      QStringLiteral("  \"warm_up\": \"Concise 5-minute warm-up lead-in activity\","),
      QStringLiteral("  \"presentation\": \"3 numbered step-by-step teacher procedure steps (20 mins)\","),
      QStringLiteral("  \"student_activities\": \"3 numbered concrete student role/activity steps\","),
      QStringLiteral("  \"differentiation\": \"Support: ...\\nChallenge: ...\","),
      QStringLiteral("  \"evaluation\": \"Formative assessment check (10 mins)\","),
      QStringLiteral("  \"homework\": \"1 clear practical homework task\""),
      QStringLiteral("}")};
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QCoro::Task<GeminiReply> request(QString promptText) {
  if (!GeminiProxyService::isConfigured()) {
    GeminiReply notSent;
    notSent.failure = GeminiFailure::notConfigured;
    co_return notSent;
  }
  Json part = Json::object();
  part["text"] = json::toStd(promptText);
  Json turn = Json::object();
  turn["role"] = "user";
  turn["parts"] = Json::array();
  turn["parts"].push_back(std::move(part));
  Json contents = Json::array();
  contents.push_back(std::move(turn));
  Json config = Json::object();
  config["temperature"] = 0.35;
  config["responseMimeType"] = "application/json";
  GeminiRequestOptions options;
  options.generationConfig = std::move(config);
  const QStringList models{QStringLiteral("gemini-2.5-flash"), QStringLiteral("gemini-2.0-flash")};
  co_return co_await GeminiProxyService::ask(std::move(contents), models, options);
}

namespace {
std::optional<QString> rewriteTextOf(const Json &object, const char *key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  // A text as it is, a number as its digits; a list or an object as its JSON form.
  if (it->is_array() || it->is_object()) return json::dumpText(*it);
  return json::asText(*it);
}
}  // namespace

std::optional<RewrittenSections> parseAnswer(const QString &answer) {
  QString body = answer.trimmed();
  const qsizetype open = body.indexOf(QLatin1Char('{'));
  const qsizetype close = body.lastIndexOf(QLatin1Char('}'));
  if (open >= 0 && close > open) body = body.mid(open, close - open + 1);
  const std::optional<Json> decoded = json::parse(body.toUtf8());
  if (!decoded || !decoded->is_object()) return std::nullopt;
  const Json &o = *decoded;
  return RewrittenSections{rewriteTextOf(o, "objectives"),      rewriteTextOf(o, "warm_up"),
                           rewriteTextOf(o, "presentation"),    rewriteTextOf(o, "student_activities"),
                           rewriteTextOf(o, "differentiation"), rewriteTextOf(o, "evaluation"),
                           rewriteTextOf(o, "homework")};
}

LessonPlanModel apply(const LessonPlanModel &plan, const RewrittenSections &s) {
  LessonPlanChanges changes;
  changes.objectives = s.objectives;
  changes.warmUp = s.warmUp;
  changes.presentationSteps = s.presentationSteps;
  changes.studentActivities = s.studentActivities;
  changes.differentiation = s.differentiation;
  changes.evaluation = s.evaluation;
  changes.homework = s.homework;
  return plan.copyWith(changes);
}

}  // namespace lesson_plan_ai_rewrite
