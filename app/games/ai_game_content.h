// Game content from a teacher's pasted lesson text, through the AI proxy. The answer is outside
// input: anything that is not the JSON shape asked for, even one malformed entry, abandons the
// whole answer (the page keeps its bank content then), and well-formed entries the games cannot
// use as the AI wrote them are left out, counted by why.
#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

#include "games/game_content_bundle.h"
#include "services/ai_answer_bounds.h"

class AiGameContent {
 public:
  // What the games can hold of one answer: a few dozen items of each kind, each a sentence or two.
  static constexpr AiAnswerBounds answerBounds{.mostChars = 80000, .mostItems = 60, .mostTextChars = 600};
  // The longest lesson text a request carries.
  static constexpr qsizetype sourceTextMaxChars = 20000;

  static QString buildPrompt(const QString &gradeLabel, const QString &topicTitle, const QString &sourceText);
  // The bundle an answer text makes; none when it is unusable or holds nothing usable. An entry
  // is taken only whole: a question whose key is missing or not one of its options, whose
  // options repeat one another, or which holds a number where a text belongs, a statement whose
  // truth is not a JSON boolean, are left out and counted in leftOut.
  static std::optional<GameContentBundle> parseAnswer(const QString &answer, const QString &gradeId,
                                                      const QString &gradeLabel, const QString &topicTitle,
                                                      std::uint64_t seed, AiLeftOut *leftOut = nullptr);
  // Never throws; no bundle when the proxy gives nothing or the answer is unusable, and the
  // reason when it was more than the games hold.
  static QCoro::Task<AiReading<GameContentBundle>> generateAiCustomBundle(QString gradeId, QString gradeLabel,
                                                                          QString sourceText, QString topicTitle);
};
