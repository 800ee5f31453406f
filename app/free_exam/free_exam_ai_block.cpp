#include "free_exam/free_exam_ai_block.h"

#include "free_exam/free_exam_log.h"

namespace free_exam_ai {

const QList<FreeQuestionType> &offeredTypes() {
  static const QList<FreeQuestionType> types{FreeQuestionType::mcq,           FreeQuestionType::boxFill,
                                             FreeQuestionType::comprehension, FreeQuestionType::rewriteOrBrackets,
                                             FreeQuestionType::trueFalse,     FreeQuestionType::matching,
                                             FreeQuestionType::writing};
  return types;
}

namespace {

bool isGiven(const Json &object, const char *key) {
  const auto it = object.find(key);
  return it != object.end() && !it->is_null();
}

// A block text, or the entries of a block list, of another kind than text.
bool holdsNonText(const Json &answer) {
  for (const char *key : {"title", "instructionAr", "bodyText", "modelAnswerNote"})
    if (ai_answer_items::text(answer, key).flaw) return true;
  for (const char *key : {"wordBank", "matchRightItems"})
    if (isGiven(answer, key) && answer.at(key).is_array() && !ai_answer_items::texts(answer.at(key))) return true;
  return false;
}

// The item as the paper can print it, its answer written as the option (or "True" / "False") it
// names; the flaw when it is not whole.
std::optional<AiItemFlaw> takeWhole(FreeExamSubItem &item, const Json &entry, FreeQuestionType type) {
  for (const char *key : {"prompt", "correctAnswer", "bracketWord"})
    if (ai_answer_items::text(entry, key).flaw) return AiItemFlaw::notText;
  if (isGiven(entry, "options") && !ai_answer_items::texts(entry.at("options"))) return AiItemFlaw::notText;
  const bool promptNeeded = type != FreeQuestionType::boxFill;
  const bool answerNeeded = type != FreeQuestionType::writing;
  if ((promptNeeded && item.prompt.trimmed().isEmpty()) || (answerNeeded && item.correctAnswer.trimmed().isEmpty()))
    return AiItemFlaw::incomplete;
  if (!item.options.isEmpty() || type == FreeQuestionType::mcq) {
    if (const auto flaw = ai_answer_items::optionsFlaw(item.options, 2)) return flaw;
    const std::optional<qsizetype> key = ai_answer_items::keyIndex(item.options, item.correctAnswer);
    if (!key) return AiItemFlaw::keyNotAnOption;
    item.correctAnswer = item.options.at(*key);
  } else if (type == FreeQuestionType::trueFalse) {
    static const QStringList truth{QStringLiteral("True"), QStringLiteral("False")};
    const std::optional<qsizetype> key = ai_answer_items::keyIndex(truth, item.correctAnswer);
    if (!key) return AiItemFlaw::notTrueOrFalse;
    item.correctAnswer = truth.at(*key);
  }
  return std::nullopt;
}

// The column or box an item's answer must be one of; the flaw when it cannot key any answer.
std::optional<AiItemFlaw> choicesOf(const FreeExamBlock &block, QStringList &choices) {
  if (block.type == FreeQuestionType::matching) choices = block.matchRightItems;
  if (block.type == FreeQuestionType::boxFill) choices = block.wordBank;
  return ai_answer_items::optionsFlaw(choices, 0);
}

}  // namespace

std::optional<FreeExamBlock> blockFromAnswer(const Json &answer, FreeQuestionType type, int itemCount,
                                             AiLeftOut *leftOut) {
  AiLeftOut counted;
  const auto done = [&](std::optional<FreeExamBlock> block) {
    if (leftOut) *leftOut = counted;
    return block;
  };
  if (!answer.is_object()) return done(std::nullopt);
  if (holdsNonText(answer)) {
    counted.add(AiItemFlaw::notText);
    return done(std::nullopt);
  }
  // The block reader applies the kind rules of stored blocks; the helper's own defaults (title,
  // instruction, marks) fill what the answer leaves out.
  Json object = Json::object();
  for (const char *key :
       {"title", "instructionAr", "marks", "wordBank", "bodyText", "matchRightItems", "items", "modelAnswerNote"}) {
    auto it = answer.find(key);
    if (it != answer.end() && !it->is_null()) object[key] = *it;
  }
  object["id"] = json::toStd(free_exam_ids::next(QStringLiteral("ai_")));
  object["type"] = json::toStd(FreeQuestionTypeX::name(type));
  if (!object.contains("title")) object["title"] = json::toStd(FreeQuestionTypeX::defaultTitle(type));
  if (!object.contains("instructionAr"))
    object["instructionAr"] = json::toStd(FreeQuestionTypeX::defaultInstruction(type));
  if (!object.contains("marks")) object["marks"] = itemCount;
  object["writingLines"] = 5;
  FreeExamBlock block;
  try {
    block = FreeExamBlock::fromJson(object);
  } catch (const FreeExamFormatError &e) {
    // An AI answer of the wrong shape makes no block; the caller says nothing was generated.
    qCWarning(lcFreeExam).noquote() << "FreeExamAiBlock.parse error:" << QString::fromUtf8(e.what());
    return done(std::nullopt);
  }
  // The block reader read the object entries of "items" in order, one item each.
  QList<const Json *> entries;
  if (object.contains("items"))
    for (const Json &entry : object.at("items"))
      if (entry.is_object()) entries << &entry;
  QStringList choices;
  const std::optional<AiItemFlaw> choicesFlaw = choicesOf(block, choices);
  QList<FreeExamSubItem> kept;
  for (qsizetype i = 0; i < block.items.size() && i < entries.size(); ++i) {
    FreeExamSubItem item = block.items.at(i);
    std::optional<AiItemFlaw> flaw = takeWhole(item, *entries.at(i), type);
    if (!flaw && !choices.isEmpty()) {
      const std::optional<qsizetype> key = ai_answer_items::keyIndex(choices, item.correctAnswer);
      flaw = choicesFlaw ? choicesFlaw : key ? std::nullopt : std::optional(AiItemFlaw::keyNotAnOption);
      if (!flaw) item.correctAnswer = choices.at(*key);
    }
    if (flaw)
      counted.add(*flaw);
    else
      kept << item;
  }
  if (kept.isEmpty() && !counted.isEmpty()) return done(std::nullopt);
  block.items = kept;
  return done(block);
}

}  // namespace free_exam_ai
