#include "games/game_content_edits.h"

#include <algorithm>

#include "platform/core/ecma_regex.h"

std::optional<GameQuestionItem> GameContentEdits::mcqFromFields(const std::optional<QString> &existingId,
                                                                const QString &question, const QStringList &optionRows,
                                                                int selectedRow, const QString &explanation,
                                                                qint64 nowMs) {
  const QString q = question.trimmed();
  QStringList kept;
  int correct = -1;
  for (int row = 0; row < optionRows.size() && row < 4; ++row) {
    const QString option = optionRows.at(row).trimmed();
    if (option.isEmpty()) continue;
    if (row == selectedRow) correct = static_cast<int>(kept.size());
    kept.append(option);
  }
  if (q.isEmpty() || kept.size() < 2) return std::nullopt;
  if (correct < 0) correct = std::clamp(selectedRow, 0, static_cast<int>(kept.size()) - 1);
  return GameQuestionItem{existingId.value_or(QStringLiteral("custom_%1").arg(nowMs)),
                          q,
                          kept,
                          correct,
                          explanation.trimmed(),
                          QStringLiteral("Vocabulary")};
}

std::optional<GameVocabItem> GameContentEdits::vocabFromFields(const QString &word, const QString &meaning,
                                                               const QString &example) {
  if (word.trimmed().isEmpty() || meaning.trimmed().isEmpty()) return std::nullopt;
  return GameVocabItem{word.trimmed(), meaning.trimmed(), example.trimmed()};
}

std::optional<GameTrueFalseItem> GameContentEdits::trueFalseFromFields(const QString &statement, bool isTrue,
                                                                       const QString &explanation) {
  if (statement.trimmed().isEmpty()) return std::nullopt;
  return GameTrueFalseItem{statement.trimmed(), isTrue, explanation.trimmed()};
}

std::optional<GameFillBlankItem> GameContentEdits::blankFromFields(const QString &sentence, const QString &answer) {
  if (sentence.trimmed().isEmpty() || answer.trimmed().isEmpty()) return std::nullopt;
  static const QRegularExpression bracketed = text::ecmaRegex(QStringLiteral("\\[[^\\]]+\\]"));
  QString gapped = sentence.trimmed();
  gapped.replace(bracketed, QString::fromUtf16(kGameBlankGap));
  return GameFillBlankItem{gapped, answer.trimmed()};
}
