#include "curriculum/bank_mock_exam.h"

#include "curriculum/bank_json.h"

using namespace bankjson;

namespace {

QString dialogueText(const Json &turns) {
  QStringList lines;
  for (const Json &turn : turns) {
    if (!turn.is_object()) continue;
    const Json *speaker = present(turn, "speaker");
    lines << (speaker ? text(speaker) : QStringLiteral("Speaker")) + QStringLiteral(": ") + text(turn, "text");
  }
  return lines.join(QLatin1Char('\n'));
}

bool nonBlankText(const Json &section, const char *key) {
  const Json *value = present(section, key);
  return value && value->is_string() && !text(value).trimmed().isEmpty();
}

std::optional<Json> madePassage(const Json &section) {
  if (nonBlankText(section, "text")) {
    const Json *title = present(section, "title");
    QString body = text(section, "text");
    const Json *words = present(section, "word_bank");
    if (words && words->is_array() && !words->empty())
      body =
          QStringLiteral("Word Bank: [ ") + texts(*words).join(QStringLiteral(" - ")) + QStringLiteral(" ]\n\n") + body;
    return Json{{"title", json::toStd(title ? text(title) : QStringLiteral("Text"))}, {"text", json::toStd(body)}};
  }
  if (isList(section, "dialogue_turns")) {
    const QString setting = text(section, "setting");
    const QString title =
        setting.isEmpty() ? QStringLiteral("Dialogue Completion") : QStringLiteral("Dialogue: ") + setting;
    return Json{{"title", json::toStd(title)},
                {"text", json::toStd(dialogueText(*present(section, "dialogue_turns")))}};
  }
  if (nonBlankText(section, "teacher_script"))
    return Json{{"title", "Listening Script (Teacher Read-Aloud)"}, {"text", section["teacher_script"]}};
  return std::nullopt;
}

// The question text a reader shows when the bank gave none, worked out from the item's shape.
std::optional<QString> madeQuestionText(const Json &q) {
  if (text(q, "item_type") == QLatin1String("box_fill") || present(q, "blank_number")) {
    const Json *blank = present(q, "blank_number");
    return QStringLiteral("Blank (") + (blank ? text(blank) : QStringLiteral("1")) +
           QStringLiteral("): Choose the correct word from the box.");
  }
  if (text(q, "item_type") == QLatin1String("reorder") && isList(q, "tokens"))
    return QStringLiteral("Reorder: [ ") + texts(*present(q, "tokens")).join(QStringLiteral(" / ")) +
           QStringLiteral(" ]");
  if (const Json *prompt = present(q, "prompt")) {
    QString out = text(prompt);
    const Json *points = present(q, "guiding_points");
    if (points && points->is_array() && !points->empty())
      out += QStringLiteral("\nGuiding points: (") + texts(*points).join(QStringLiteral(" • ")) + QStringLiteral(")");
    return out;
  }
  if (present(q, "text") && present(q, "direction")) {
    const bool intoEnglish = text(q, "direction") == QLatin1String("ar_to_en");
    return (intoEnglish ? QStringLiteral("Translate into English: ") : QStringLiteral("Translate into Arabic: ")) +
           text(q, "text");
  }
  if (const Json *gap = present(q, "gap_number")) {
    const Json *function = present(q, "communicative_function");
    return QStringLiteral("Dialogue Gap (") + text(gap) + QStringLiteral("): ") +
           (function ? text(function) : QStringLiteral("Complete the response"));
  }
  return std::nullopt;
}

Json normalisedQuestion(const Json &source) {
  Json q = source;
  if (!present(q, {"question_text", "question", "q"})) {
    if (auto made = madeQuestionText(q)) q["question_text"] = json::toStd(*made);
  }
  if (!present(q, "model_answer")) {
    if (const Json *model = present(q, "model_answer_en"))
      q["model_answer"] = *model;
    else if (const Json *answer = present(q, "correct_answer_text"); answer && !q.contains("options"))
      q["model_answer"] = *answer;
  }
  return q;
}

Json normalisedSection(const Json &source) {
  Json section = source;
  if (!present(section, "passage")) {
    if (auto passage = madePassage(section)) section["passage"] = *passage;
  }
  Json questions = Json::array();
  for (const Json &q : list(source, {"questions", "items"}))
    if (q.is_object()) questions.push_back(normalisedQuestion(q));
  section["questions"] = questions;
  return section;
}

}  // namespace

BankMockExam BankMockExam::fromJson(const Json &o) {
  BankMockExam exam;
  exam.totalMarks = number(o, "total_marks", 40);
  exam.durationMinutes = number(o, {"suggested_duration_minutes", "duration_minutes"}).value_or(90);
  exam.instructions = texts(list(o, "instructions"));
  for (const Json &section : list(o, "sections"))
    if (section.is_object()) exam.sections << normalisedSection(section);
  return exam;
}
