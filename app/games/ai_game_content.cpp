#include "games/ai_game_content.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "games/educational_games_content_service.h"
#include "games/games_log.h"
#include "platform/core/ecma_regex.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "services/gemini_proxy_service.h"

namespace {

// Thrown inside the reading when the answer is not the shape asked for; the whole answer is
// then abandoned, so a half-understood answer never replaces the teacher's content.
struct AiContentShapeError {
  QString reason;
};

// The entries under the key: none when the key is missing, and a shape error when it holds
// anything but a list of objects.
QList<const Json *> aiContentEntries(const Json &root, const char *key) {
  QList<const Json *> entries;
  const auto it = root.find(key);
  if (it == root.end()) return entries;
  if (!it->is_array()) throw AiContentShapeError{QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key))};
  for (const Json &entry : *it) {
    if (!entry.is_object())
      throw AiContentShapeError{QStringLiteral("an entry of \"%1\" is not an object").arg(QLatin1String(key))};
    entries.append(&entry);
  }
  return entries;
}

// One question; a shape error when its options are not a list or its correct index not a number.
GameQuestionItem aiContentQuestion(const Json &entry, int position) {
  QStringList options;
  if (const auto it = entry.find("options"); it != entry.end()) {
    if (!it->is_array()) throw AiContentShapeError{QStringLiteral("\"options\" is not a list")};
    for (const Json &option : *it) options.append(json::asText(option));
  }
  int correct = 0;
  if (const auto it = entry.find("correctIndex"); it != entry.end()) {
    if (!it->is_number()) throw AiContentShapeError{QStringLiteral("\"correctIndex\" is not a number")};
    const double value = it->get<double>();
    correct = std::isfinite(value) ? static_cast<int>(std::clamp(std::trunc(value), -1e6, 1e6)) : 0;
  }
  correct = std::clamp(correct, 0, std::max(0, static_cast<int>(options.size()) - 1));
  return GameQuestionItem{QStringLiteral("ai_%1").arg(position),
                          json::asText(entry.value("question", Json())),
                          options,
                          correct,
                          json::asText(entry.value("explanation", Json())),
                          QStringLiteral("Custom Topic")};
}

QString aiContentText(const Json &entry, const char *key) {
  const auto it = entry.find(key);
  return it == entry.end() ? QString() : json::asText(*it);
}

QString aiContentCleanFences(const QString &answer) {
  static const QRegularExpression jsonFence = text::ecmaRegex(QStringLiteral("^```json\\s*"), QStringLiteral("m"));
  static const QRegularExpression openFence = text::ecmaRegex(QStringLiteral("^```\\s*"), QStringLiteral("m"));
  static const QRegularExpression closeFence = text::ecmaRegex(QStringLiteral("```$"), QStringLiteral("m"));
  QString text = answer;
  text.remove(jsonFence);
  text.remove(openFence);
  text.remove(closeFence);
  return text.trimmed();
}

// The bundle of an answer; a shape error anywhere abandons it.
std::optional<GameContentBundle> readAnswer(const QString &answer, const QString &gradeId, const QString &gradeLabel,
                                            const QString &topicTitle, std::uint64_t seed) {
  QString reason;
  const std::optional<Json> root = json::parse(aiContentCleanFences(answer), &reason);
  if (!root) throw AiContentShapeError{reason};
  if (!root->is_object()) throw AiContentShapeError{QStringLiteral("the answer is not an object")};
  SeededRandom random(seed);
  GameContentBundle bundle;
  int position = 0;
  for (const Json *entry : aiContentEntries(*root, "mcqs")) {
    const GameQuestionItem item = aiContentQuestion(*entry, ++position).withShuffledOptions(random);
    if (!item.question.isEmpty() && item.options.size() >= 2) bundle.mcqs.append(item);
  }
  for (const Json *entry : aiContentEntries(*root, "vocab")) {
    const GameVocabItem item{aiContentText(*entry, "word").trimmed(), aiContentText(*entry, "meaningAr").trimmed(),
                             aiContentText(*entry, "exampleSentence").trimmed()};
    if (!item.word.isEmpty() && !item.meaningAr.isEmpty()) bundle.vocab.append(item);
  }
  for (const Json *entry : aiContentEntries(*root, "trueFalse")) {
    const auto truth = entry->find("isTrue");
    const GameTrueFalseItem item{aiContentText(*entry, "statement").trimmed(),
                                 truth != entry->end() && truth->is_boolean() && truth->get<bool>(),
                                 aiContentText(*entry, "explanation").trimmed()};
    if (!item.statement.isEmpty()) bundle.trueFalse.append(item);
  }
  const QString gap = QString::fromUtf16(kGameBlankGap);
  for (const GameVocabItem &item : std::as_const(bundle.vocab)) {
    const QString sentence =
        item.exampleSentence.isEmpty()
            ? QStringLiteral("Choose the word meaning (%1): ").arg(item.meaningAr) + gap
            : EducationalGamesContentService::replaceWholeWord(item.exampleSentence, item.word, gap, false);
    bundle.blanks.append({sentence, item.word});
  }
  if (bundle.mcqs.isEmpty() && bundle.vocab.isEmpty() && bundle.trueFalse.isEmpty()) return std::nullopt;
  bundle.gradeId = gradeId;
  bundle.gradeTitleAr = gradeLabel;
  bundle.unitNumber = 0;
  bundle.unitLabel = topicTitle;
  return bundle;
}

}  // namespace

QString AiGameContent::buildPrompt(const QString &gradeLabel, const QString &topicTitle, const QString &sourceText) {
  const QStringList lines{
      QStringLiteral("You are an English curriculum games designer for Egyptian schools (%1).").arg(gradeLabel),
      QStringLiteral("Generate educational game content strictly based on this lesson/topic: \"%1\".").arg(topicTitle),
      QStringLiteral("Source notes/text:"),
      sourceText.trimmed(),
      QString(),
      QStringLiteral("Return ONLY valid JSON (no markdown fences) with this exact structure:"),
      QStringLiteral("{"),
      QStringLiteral("  \"mcqs\": ["),
      QStringLiteral(
          u"    {\"question\": \"...\", \"options\": [\"...\", \"...\", \"...\", \"...\"], \"correctIndex\": 0, \"explanation\": \"شرح عربي مختصر\"}"),
      QStringLiteral("  ],"),
      QStringLiteral("  \"vocab\": ["),
      QStringLiteral(
          u"    {\"word\": \"singleWord\", \"meaningAr\": \"المعنى بالعربية\", \"exampleSentence\": \"Short example sentence.\"}"),
      QStringLiteral("  ],"),
      QStringLiteral("  \"trueFalse\": ["),
      QStringLiteral(u"    {\"statement\": \"...\", \"isTrue\": true, \"explanation\": \"شرح القاعدة بالعربية\"}"),
      QStringLiteral("  ]"),
      QStringLiteral("}"),
      QStringLiteral(
          "Include at least 8 mcqs, 8 vocab items (prefer single clean English words), and 8 trueFalse items."),
  };
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<GameContentBundle> AiGameContent::parseAnswer(const QString &answer, const QString &gradeId,
                                                            const QString &gradeLabel, const QString &topicTitle,
                                                            std::uint64_t seed) {
  try {
    return readAnswer(answer, gradeId, gradeLabel, topicTitle, seed);
  } catch (const AiContentShapeError &error) {
    qCWarning(lcGames).noquote() << "AI game JSON parse error:" << error.reason;
    return std::nullopt;
  }
}

QCoro::Task<AiReading<GameContentBundle>> AiGameContent::generateAiCustomBundle(QString gradeId, QString gradeLabel,
                                                                                QString sourceText,
                                                                                QString topicTitle) {
  Json part = Json::object();
  part["text"] = json::toStd(buildPrompt(gradeLabel, topicTitle, sourceText));
  Json turn = Json::object();
  turn["role"] = "user";
  turn["parts"] = Json::array();
  turn["parts"].push_back(part);
  Json contents = Json::array();
  contents.push_back(turn);
  GeminiRequestOptions options;
  Json config = Json::object();
  config["temperature"] = 0.5;
  config["responseMimeType"] = "application/json";
  options.generationConfig = config;
  const QStringList models{QString::fromLatin1("gemini-2.5-flash"), QString::fromLatin1("gemini-2.0-flash")};
  const GeminiReply reply = co_await GeminiProxyService::ask(contents, models, options);
  const std::uint64_t seed = QRandomGenerator::global()->generate64();
  co_return ai_answer_bounds::read<GameContentBundle>(reply, answerBounds, [&](const QString &text) {
    return parseAnswer(text, gradeId, gradeLabel, topicTitle, seed);
  });
}
