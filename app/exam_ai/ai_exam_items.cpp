#include "exam_ai/ai_exam_items.h"

#include <QSet>
#include <functional>

namespace {

using ai_answer_items::TextReading;
using Check = std::function<std::optional<AiItemFlaw>(const Json &)>;

// The texts of an item under keys: each a text where it is given; the required ones not blank.
std::optional<AiItemFlaw> textsFlaw(const Json &item, std::initializer_list<const char *> required,
                                    std::initializer_list<const char *> optional = {}) {
  for (const char *key : optional)
    if (ai_answer_items::text(item, key).flaw) return AiItemFlaw::notText;
  for (const char *key : required) {
    const TextReading read = ai_answer_items::text(item, key);
    if (read.flaw) return read.flaw;
  }
  for (const char *key : required)
    if (ai_answer_items::text(item, key).text.trimmed().isEmpty()) return AiItemFlaw::incomplete;
  return std::nullopt;
}

// The first `count` options of an item: texts, none blank, none alike; the flaw otherwise.
std::optional<AiItemFlaw> optionsOf(const Json &item, qsizetype count, QStringList &options) {
  const auto it = item.find("options");
  if (it == item.end() || it->is_null()) return AiItemFlaw::tooFewOptions;
  const std::optional<QStringList> given = ai_answer_items::texts(*it);
  if (!given) return AiItemFlaw::notText;
  options = given->mid(0, count);
  for (const QString &option : options)
    if (option.trimmed().isEmpty()) return AiItemFlaw::incomplete;
  return ai_answer_items::optionsFlaw(options, count);
}

std::optional<AiItemFlaw> twoAnswerFlaw(const Json &item) {
  if (const auto flaw = textsFlaw(item, {"q"})) return flaw;
  QStringList options;
  if (const auto flaw = optionsOf(item, 5, options)) return flaw;
  const auto it = item.find("correctIndices");
  if (it == item.end() || !it->is_array() || it->size() != 2) return AiItemFlaw::keyNotAnOption;
  QSet<qint64> keys;
  for (const Json &key : *it) {
    if (!key.is_number_integer() || key.get<qint64>() < 0 || key.get<qint64>() >= options.size())
      return AiItemFlaw::keyNotAnOption;
    keys.insert(key.get<qint64>());
  }
  return keys.size() == 2 ? std::nullopt : std::optional(AiItemFlaw::keyNotAnOption);
}

std::optional<AiItemFlaw> boxFlaw(const Json &box) {
  if (!box.is_object()) return std::nullopt;  // the shape check names a box that is not one
  if (ai_answer_items::text(box, "text").flaw) return AiItemFlaw::notText;
  const char *wordsKey = box.contains("words") && !box.at("words").is_null() ? "words" : "box";
  const auto words = box.find(wordsKey);
  const std::optional<QStringList> bank =
      words == box.end() || words->is_null() ? QStringList() : ai_answer_items::texts(*words);
  if (!bank) return AiItemFlaw::notText;
  if (const auto flaw = ai_answer_items::optionsFlaw(*bank, 0)) return flaw;
  // Each answer is a word of the box: a blank's key is a word the pupil can pick.
  const auto answers = box.find("answers");
  if (answers == box.end() || answers->is_null()) return AiItemFlaw::keyNotAnOption;
  const std::optional<QStringList> keys = ai_answer_items::texts(*answers);
  if (!keys) return AiItemFlaw::notText;
  if (keys->isEmpty()) return AiItemFlaw::keyNotAnOption;
  for (const QString &key : *keys)
    if (!ai_answer_items::keyIndex(*bank, key)) return AiItemFlaw::keyNotAnOption;
  return std::nullopt;
}

std::optional<AiItemFlaw> choiceFlaw(const Json &item) {
  AiItemFlaw flaw = AiItemFlaw::incomplete;
  return ai_exam_items::choiceItem(item, &flaw) ? std::nullopt : std::optional(flaw);
}

// The list under key with the entries that fail `check` left out (entries that are not objects
// stay for the readers, which skip them).
void screenList(Json &holder, const char *key, const Check &check, AiLeftOut &leftOut) {
  const auto it = holder.find(key);
  if (it == holder.end() || !it->is_array()) return;
  Json kept = Json::array();
  for (const Json &entry : *it) {
    if (entry.is_object()) {
      if (const std::optional<AiItemFlaw> flaw = check(entry)) {
        leftOut.add(*flaw);
        continue;
      }
    }
    kept.push_back(entry);
  }
  *it = std::move(kept);
}

}  // namespace

namespace ai_exam_items {

std::optional<Json> choiceItem(const Json &item, AiItemFlaw *flaw) {
  const auto fail = [flaw](AiItemFlaw why) -> std::optional<Json> {
    if (flaw) *flaw = why;
    return std::nullopt;
  };
  if (!item.is_object()) return fail(AiItemFlaw::incomplete);
  if (const auto why = textsFlaw(item, {"q"}, {"ans", "tag"})) return fail(*why);
  QStringList options;
  if (const auto why = optionsOf(item, 4, options)) return fail(*why);
  std::optional<qsizetype> key;
  const auto correct = item.find("correct");
  if (correct != item.end() && correct->is_number_integer()) {
    // A position the AI gave past the four options keys none of them.
    const qint64 index = correct->get<qint64>();
    if (index >= 0 && index < options.size()) key = index;
  } else if (const TextReading ans = ai_answer_items::text(item, "ans"); !ans.text.isEmpty()) {
    key = ai_answer_items::keyIndex(options, ans.text);
  }
  if (!key) return fail(AiItemFlaw::keyNotAnOption);
  Json out = Json::object();
  out["q"] = json::toStd(ai_answer_items::text(item, "q").text);
  out["options"] = json::fromStringList(options);
  out["correct"] = *key;
  if (item.contains("tag") && !item.at("tag").is_null())
    out["tag"] = json::toStd(ai_answer_items::text(item, "tag").text);
  return out;
}

ScreenedAiExam screened(const Json &answer) {
  ScreenedAiExam out{answer, {}};
  if (!out.answer.is_object()) return out;
  Json &a = out.answer;
  AiLeftOut &leftOut = out.leftOut;
  screenList(
      a, "q1_listening",
      [](const Json &e) {
        return textsFlaw(e, {"q", "ans"});
      },
      leftOut);
  screenList(a, "q1_mrqs", twoAnswerFlaw, leftOut);
  screenList(a, "q2_mcqs", choiceFlaw, leftOut);
  for (const char *key : {"q4_brackets", "q_reorder"})
    screenList(
        a, key,
        [](const Json &e) {
          return textsFlaw(e, {"raw", "ans"});
        },
        leftOut);
  screenList(
      a, "q_translation",
      [](const Json &e) {
        return textsFlaw(e, {"text", "ans"}, {"direction"});
      },
      leftOut);
  screenList(
      a, "q6_punctuation",
      [](const Json &e) {
        // The corrected sentence is its "ans", else its "corrected".
        const char *corrected = e.contains("ans") && !e.at("ans").is_null() ? "ans" : "corrected";
        return textsFlaw(e, {"raw", corrected}, {"ans", "corrected"});
      },
      leftOut);
  if (const auto box = a.find("q3_boxFill"); box != a.end()) {
    if (const std::optional<AiItemFlaw> flaw = boxFlaw(*box)) {
      leftOut.add(*flaw);
      a.erase(box);
    }
  }
  if (const auto passage = a.find("q5_comprehension"); passage != a.end() && passage->is_object()) {
    screenList(*passage, "mcqs", choiceFlaw, leftOut);
    screenList(
        *passage, "open",
        [](const Json &e) {
          return textsFlaw(e, {"q", "ans"});
        },
        leftOut);
  }
  return out;
}

}  // namespace ai_exam_items
