#include "games/ai_game_content.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "games/educational_games_content_service.h"
#include "services/ai_answer_items.h"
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

// A text member; nothing (and the flaw counted) when it holds anything but a text.
std::optional<QString> aiContentText(const Json &entry, const char *key, AiLeftOut &leftOut) {
  const ai_answer_items::TextReading read = ai_answer_items::text(entry, key);
  if (read.flaw) {
    leftOut.add(*read.flaw);
    return std::nullopt;
  }
  return read.text;
}

// One question, or nothing when it cannot be played as the AI wrote it (its key outside its
// options, a missing key, two options alike, a number where a text belongs); a shape error when
// its options are not a list or its correct index not a number.
std::optional<GameQuestionItem> aiContentQuestion(const Json &entry, int position, AiLeftOut &leftOut) {
  const auto list = entry.find("options");
  if (list != entry.end() && !list->is_array()) throw AiContentShapeError{QStringLiteral("\"options\" is not a list")};
  const auto index = entry.find("correctIndex");
  if (index != entry.end() && !index->is_number())
    throw AiContentShapeError{QStringLiteral("\"correctIndex\" is not a number")};
  const std::optional<QString> question = aiContentText(entry, "question", leftOut);
  if (!question) return std::nullopt;
  const std::optional<QString> explanation = aiContentText(entry, "explanation", leftOut);
  if (!explanation) return std::nullopt;
  const std::optional<QStringList> options = list == entry.end() ? QStringList() : ai_answer_items::texts(*list);
  if (!options) {
    leftOut.add(AiItemFlaw::notText);
    return std::nullopt;
  }
  if (question->isEmpty()) {
    leftOut.add(AiItemFlaw::incomplete);
    return std::nullopt;
  }
  if (const std::optional<AiItemFlaw> flaw = ai_answer_items::optionsFlaw(*options, 2)) {
    leftOut.add(*flaw);
    return std::nullopt;
  }
  // The key is the option the AI named: a missing one or one past the options is no key, and a
  // pupil's right answer must never be marked wrong by a guess.
  const double value = index == entry.end() ? -1 : std::trunc(index->get<double>());
  if (!(value >= 0 && value < static_cast<double>(options->size()))) {
    leftOut.add(AiItemFlaw::keyNotAnOption);
    return std::nullopt;
  }
  return GameQuestionItem{
      QStringLiteral("ai_%1").arg(position), *question, *options, static_cast<int>(value), *explanation,
      QStringLiteral("Custom Topic")};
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

// The bundle of an answer; a shape error anywhere abandons it, and an entry that cannot be used
// as it stands is left out and counted.
std::optional<GameContentBundle> readAnswer(const QString &answer, const QString &gradeId, const QString &gradeLabel,
                                            const QString &topicTitle, std::uint64_t seed, AiLeftOut &leftOut) {
  QString reason;
  const std::optional<Json> root = json::parse(aiContentCleanFences(answer), &reason);
  if (!root) throw AiContentShapeError{reason};
  if (!root->is_object()) throw AiContentShapeError{QStringLiteral("the answer is not an object")};
  SeededRandom random(seed);
  GameContentBundle bundle;
  int position = 0;
  for (const Json *entry : aiContentEntries(*root, "mcqs")) {
    if (const std::optional<GameQuestionItem> item = aiContentQuestion(*entry, ++position, leftOut))
      bundle.mcqs.append(item->withShuffledOptions(random));
  }
  for (const Json *entry : aiContentEntries(*root, "vocab")) {
    const std::optional<QString> word = aiContentText(*entry, "word", leftOut);
    const std::optional<QString> meaning = word ? aiContentText(*entry, "meaningAr", leftOut) : std::nullopt;
    const std::optional<QString> example = meaning ? aiContentText(*entry, "exampleSentence", leftOut) : std::nullopt;
    if (!example) continue;
    const GameVocabItem item{word->trimmed(), meaning->trimmed(), example->trimmed()};
    if (item.word.isEmpty() || item.meaningAr.isEmpty())
      leftOut.add(AiItemFlaw::incomplete);
    else
      bundle.vocab.append(item);
  }
  for (const Json *entry : aiContentEntries(*root, "trueFalse")) {
    const std::optional<QString> statement = aiContentText(*entry, "statement", leftOut);
    const std::optional<QString> explanation = statement ? aiContentText(*entry, "explanation", leftOut) : std::nullopt;
    if (!explanation) continue;
    // Only a JSON true or false says which the statement is: the text "true" or a missing value
    // would make a guess of the key.
    const auto truth = entry->find("isTrue");
    if (statement->trimmed().isEmpty()) {
      leftOut.add(AiItemFlaw::incomplete);
    } else if (truth == entry->end() || !truth->is_boolean()) {
      leftOut.add(AiItemFlaw::notTrueOrFalse);
    } else {
      bundle.trueFalse.append({statement->trimmed(), truth->get<bool>(), explanation->trimmed()});
    }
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
                                                            std::uint64_t seed, AiLeftOut *leftOut) {
  AiLeftOut counted;
  try {
    std::optional<GameContentBundle> bundle = readAnswer(answer, gradeId, gradeLabel, topicTitle, seed, counted);
    if (leftOut) *leftOut = counted;
    return bundle;
  } catch (const AiContentShapeError &error) {
    // The whole answer is abandoned: nothing of it was left out item by item.
    qCWarning(lcGames).noquote() << "AI game JSON parse error:" << error.reason;
    if (leftOut) *leftOut = {};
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
  co_return ai_answer_bounds::read<GameContentBundle>(
      reply, answerBounds, [&](const QString &text, AiLeftOut &leftOut) {
        return parseAnswer(text, gradeId, gradeLabel, topicTitle, seed, &leftOut);
      });
}
