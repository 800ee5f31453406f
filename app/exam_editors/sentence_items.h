// What the one-sentence editors (brackets, punctuation, rewrite, story items) share: a row per
// item with its number, sentence, answer and its own swap, bank and edit buttons, and the
// two-field sheet that rewrites one item.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace exam_editors {

class SectionCard;
struct EditorContext;

struct SentenceRowActions {
  std::function<void()> swap;
  std::function<void()> bank;  // none: no bank button
  std::function<void()> edit;
};

// Adds the row of one item to the card: number, sentence, "Ans: " answer, then the buttons.
void addSentenceRow(SectionCard *card, int number, const QString &sentence, const QString &answer,
                    const SentenceRowActions &actions, QWidget *trailing = nullptr);

// The sheet of one item: two one-line English fields; save receives their texts.
void openSentenceSheet(const EditorContext &context, QWidget *host, const QString &heading,
                       const QString &sentenceLabel, const QString &sentence, const QString &answerLabel,
                       const QString &answer,
                       const std::function<void(const QString &sentence, const QString &answer)> &save);

}  // namespace exam_editors
