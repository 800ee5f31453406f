#include "exam_ai/gemini_exam_service.h"

#include "exam_ai/exam_ai_log.h"
#include "services/gemini_proxy_service.h"

namespace {

// The answer as a JSON object; nothing, after one line starting with failureLine, otherwise.
std::optional<Json> decodedObject(const QString &answer, const QString &failureLine) {
  // Only the bare object counts: an answer wrapped in anything else, a markdown fence included,
  // is not the answer asked for.
  std::optional<Json> parsed = json::parse(answer.trimmed());
  if (!parsed) {
    qCWarning(lcExamAi).noquote() << failureLine + QStringLiteral("the answer is not valid JSON");
    return std::nullopt;
  }
  if (!parsed->is_object()) {
    qCWarning(lcExamAi).noquote() << failureLine + QStringLiteral("the answer is not a JSON object");
    return std::nullopt;
  }
  return parsed;
}

QCoro::Task<GeminiReply> ask(QString prompt, double temperature) {
  const Json contents = Json::array({Json{{"parts", Json::array({Json{{"text", json::toStd(prompt)}}})}}});
  GeminiRequestOptions options;
  options.generationConfig = Json{{"responseMimeType", "application/json"}, {"temperature", temperature}};
  options.timeoutMs = GeminiExamService::requestTimeoutMs;
  co_return co_await GeminiProxyService::ask(contents, GeminiExamService::models(), options);
}

}  // namespace

QStringList GeminiExamService::models() {
  return {QStringLiteral("gemini-3.5-flash-lite"), QStringLiteral("gemini-3.1-flash-lite"),
          QStringLiteral("gemini-flash-lite-latest")};
}

QCoro::Task<AiReading<Json>> GeminiExamService::generateFullExam(QString curriculumTitle, QString difficultyProfile,
                                                                 QString gradeId, QString gradeName, QString topic) {
  const QString prompt = fullExamPrompt(curriculumTitle, difficultyProfile, gradeId, gradeName, topic);
  const GeminiReply reply = co_await ask(prompt, 0.2);
  co_return ai_answer_bounds::read<Json>(reply, fullExamBounds, [](const QString &text) {
    return decodedObject(text, QStringLiteral("Gemini full exam parse failed: "));
  });
}

QCoro::Task<AiReading<Json>> GeminiExamService::generateCustomQuestionBlock(QString gradeTitle, int itemsCount,
                                                                            QString questionType, QString topic) {
  const QString prompt = customQuestionBlockPrompt(gradeTitle, itemsCount, questionType, topic);
  const GeminiReply reply = co_await ask(prompt, 0.25);
  co_return ai_answer_bounds::read<Json>(reply, questionBlockBounds, [](const QString &text) {
    return decodedObject(text, QStringLiteral("Gemini custom question failed: "));
  });
}
