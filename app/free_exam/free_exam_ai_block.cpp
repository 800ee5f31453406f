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

std::optional<FreeExamBlock> blockFromAnswer(const Json &answer, FreeQuestionType type, int itemCount) {
  if (!answer.is_object()) return std::nullopt;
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
  try {
    return FreeExamBlock::fromJson(object);
  } catch (const FreeExamFormatError &e) {
    // An AI answer of the wrong shape makes no block; the caller says nothing was generated.
    qCWarning(lcFreeExam).noquote() << "FreeExamAiBlock.parse error:" << QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

}  // namespace free_exam_ai
