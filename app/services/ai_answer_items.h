// How an item of an AI answer is taken: only whole. An answer is outside input, and a model may
// key a choice it did not list, list one choice twice, or write a number where a text belongs.
// Such an item is left out, never mended into something the AI did not say (a key moved onto
// another choice, made-up choices added, a number printed as a text), and the screen says how
// many items were left out and why. Keys and choices are matched in the one answer form
// (text::answerForm), so "Went." keys the choice "went".
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/core/arabic_count.h"
#include "platform/core/json.h"

// Why one item of an AI answer was left out.
enum class AiItemFlaw {
  incomplete,      // a text it needs is empty (its question, its answer)
  notText,         // a value where a text belongs is a number, a boolean, a list or an object
  tooFewOptions,   // fewer choices than the item needs
  repeatedOption,  // two of its choices read as the same answer
  keyNotAnOption,  // its key is not one of its choices
  notTrueOrFalse,  // a true-or-false answer that is neither
};

// The items of one answer that were left out, counted by why.
class AiLeftOut {
 public:
  void add(AiItemFlaw flaw);
  qsizetype count() const;
  qsizetype count(AiItemFlaw flaw) const;
  bool isEmpty() const { return count() == 0; }
  // "تُرك 2 سؤال من رد الذكاء الاصطناعي لأن الإجابة ليست بين الخيارات.", and for several causes
  // "تُرك 3 أسئلة من رد الذكاء الاصطناعي: 2 لأن …، و1 لأن …."; empty when nothing was left out.
  QString sentence(const ArabicNoun &noun) const;
  // When nothing of the answer could be used: "تعذر استخدام رد الذكاء الاصطناعي. " and the
  // sentence above.
  QString unusableSentence(const ArabicNoun &noun) const;

 private:
  std::array<qsizetype, 6> counts_{};
};

namespace ai_answer_items {

// A text member of an item, as it stands (not trimmed): empty when the member is missing or
// null, and the flaw notText when it holds anything but a text.
struct TextReading {
  QString text;
  std::optional<AiItemFlaw> flaw;
};
TextReading text(const Json &item, const char *key);
// The entries of a list as texts, as they stand; nothing when one of them is not a text.
std::optional<QStringList> texts(const Json &list);
// Why a list of choices cannot carry a key: fewer than `fewest`, or two that read as the same
// answer; nothing when it can.
std::optional<AiItemFlaw> optionsFlaw(const QStringList &options, qsizetype fewest);
// The position of the choice the key names, in the one answer form; nothing when none does (or
// the key is blank).
std::optional<qsizetype> keyIndex(const QStringList &options, const QString &key);

}  // namespace ai_answer_items
