// What the content editor's dialogs make of their fields: a new or edited item, or none when
// the entry is not valid (the list then stays as it was).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "games/game_content_bundle.h"

class GameContentEdits {
 public:
  // Four option rows, the selected row (0..3, or beyond for an item whose correct option was
  // not shown). Needs a question and two options; the id is kept, or "custom_<ms>" when new.
  static std::optional<GameQuestionItem> mcqFromFields(const std::optional<QString> &existingId,
                                                       const QString &question, const QStringList &optionRows,
                                                       int selectedRow, const QString &explanation, qint64 nowMs);
  static std::optional<GameVocabItem> vocabFromFields(const QString &word, const QString &meaning,
                                                      const QString &example);
  static std::optional<GameTrueFalseItem> trueFalseFromFields(const QString &statement, bool isTrue,
                                                              const QString &explanation);
  // Every "[word]" of the sentence becomes the gap.
  static std::optional<GameFillBlankItem> blankFromFields(const QString &sentence, const QString &answer);
};
