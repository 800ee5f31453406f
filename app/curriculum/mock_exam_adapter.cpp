// Mock-exam sections of a bank unit as exam pools: each section is read by the first kind that
// fits it (listening, box fill or dialogue, reading, reorder, translation, story, writing, MCQs).
#include "curriculum/bank_json.h"
#include "curriculum/merged_unit_draft.h"

using namespace bankjson;
using namespace merged_unit;

namespace {

QString statementOf(const Json &q) { return trimmed(q, {"statement", "question_text", "q"}); }

bool addListening(MergedUnitDraft &d, const Json &section, const QList<Json> &questions) {
  const Json *passage = present(section, "passage");
  QString script = present(section, "teacher_script") ? text(section, "teacher_script")
                   : passage && passage->is_object()  ? text(*passage, "text")
                                                      : QString();
  script = script.trimmed();
  Json items = Json::array();
  QStringList written;
  if (d.grade == QLatin1String("prep1") || d.grade == QLatin1String("prep2")) {
    for (const Json &q : questions) {
      const QString statement = statementOf(q);
      const QString answer = trimmed(q, {"model_answer", "model_answer_en", "ans", "target_word"});
      if (statement.isEmpty() || answer.isEmpty()) continue;
      items.push_back(Json{{"q", json::toStd(statement)}, {"ans", json::toStd(answer)}});
      written << statement + QStringLiteral(" (") + answer + QLatin1Char(')');
      if (items.size() == 3) break;
    }
  } else if (d.grade.startsWith(QLatin1Char('p')) && !d.grade.startsWith(QStringLiteral("prep"))) {
    for (const Json &q : questions) {
      const QString statement = statementOf(q);
      if (statement.isEmpty()) continue;
      const QString answer = trueFalse(q);
      items.push_back(
          Json{{"q", json::toStd(statement)}, {"ans", json::toStd(answer)}, {"part", "A"}, {"is_true_false", "true"}});
      written << statement + QStringLiteral(" (") + answer + QLatin1Char(')');
    }
  }
  if (items.empty()) return true;
  d.listening << Json{
      {"name", json::toStd(QStringLiteral("Official Listening Script (") + d.header + QLatin1Char(')'))},
      {"material", json::toStd(script.isEmpty() ? written.join(QStringLiteral(" • ")) : script)},
      {"questions", items}};
  return true;
}

QString dialogueOf(const Json &turns) {
  QStringList lines;
  for (const Json &turn : objectsOf(turns)) {
    const Json *speaker = present(turn, "speaker");
    lines << (speaker ? text(speaker) : QStringLiteral("Speaker")) + QStringLiteral(": ") + text(turn, "text");
  }
  return lines.join(QLatin1Char('\n'));
}

QStringList answersOf(const QList<Json> &questions, Keys keys) {
  QStringList out;
  for (const Json &q : questions) {
    const QString answer = text(q, keys);
    if (!answer.isEmpty()) out << answer;
  }
  return out;
}

void addBoxFillOrDialogue(MergedUnitDraft &d, const Json &section, const QList<Json> &questions) {
  if (isList(section, "word_bank") && present(section, "text")) {
    d.boxFill << Json{{"name", json::toStd(QStringLiteral("Box Fill (") + d.header + QLatin1Char(')'))},
                      {"box", stringArray(texts(section["word_bank"]))},
                      {"text", json::toStd(text(section, "text"))},
                      {"answers", stringArray(answersOf(questions, {"correct_answer_text", "model_answer"}))}};
  } else if (isList(section, "dialogue_turns")) {
    const QString dialogue = dialogueOf(section["dialogue_turns"]);
    const QString setting = text(section, "setting");
    d.boxFill << Json{{"name", json::toStd(QStringLiteral("Dialogue (") + d.header + QLatin1Char(')'))},
                      {"box", Json::array()},
                      {"text", json::toStd(setting.isEmpty() ? dialogue : setting + QLatin1Char('\n') + dialogue)},
                      {"answers", stringArray(answersOf(questions, {"model_answer", "correct_answer_text"}))}};
  }
}

bool addReading(MergedUnitDraft &d, const Json &section, const QList<Json> &questions) {
  const Json *passage = present(section, "passage");
  const QString body =
      (passage && passage->is_object() && present(*passage, "text") ? text(*passage, "text") : text(section, "text"))
          .trimmed();
  if (body.isEmpty()) return false;
  Json mcqs = Json::array();
  Json open = Json::array();
  for (const Json &q : questions) {
    const Json *options = present(q, "options");
    if (options && (options->is_object() || options->is_array())) {
      mcqs.push_back(mcqItem(BankMcq::fromJson(q)));
    } else {
      open.push_back(Json{{"q", json::toStd(text(q, {"question_text", "question", "q"}))},
                          {"ans", json::toStd(text(q, {"model_answer_en", "model_answer", "answer"}))}});
    }
  }
  if (open.empty()) {
    open.push_back(
        Json{{"q", "Summarize the main idea of the passage in your own words."},
             {"ans", "The passage highlights the importance of awareness, planning, and constructive action."}});
    open.push_back(
        Json{{"q", "What lesson or conclusion can the reader infer from the text?"},
             {"ans", "Continuous learning and critical thinking help individuals overcome modern challenges."}});
  }
  d.passages << Json{{"title", json::toStd(d.header + QStringLiteral(u" — Reading Comprehension"))},
                     {"passage", json::toStd(body)},
                     {"mcqs", mcqs},
                     {"open", open}};
  return true;
}

void addReorder(MergedUnitDraft &d, const QList<Json> &questions) {
  for (const Json &q : questions) {
    const QString answer = trimmed(q, {"model_answer", "sentence"});
    const QString kind = text(q, "item_type");
    if ((kind == QLatin1String("reorder") || present(q, "tokens")) && isList(q, "tokens")) {
      d.reorderPool << Json{{"raw", json::toStd(texts(q["tokens"]).join(QStringLiteral(" / ")) + QStringLiteral(" ."))},
                            {"ans", json::toStd(answer)}};
    } else if (kind == QLatin1String("punctuation") && !trimmed(q, "question_text").isEmpty()) {
      d.punctuation << Json{{"raw", json::toStd(trimmed(q, "question_text"))}, {"ans", json::toStd(answer)}};
    }
  }
}

void addTranslation(MergedUnitDraft &d, const QList<Json> &questions) {
  if (!d.grade.startsWith(QStringLiteral("sec"))) return;
  for (const Json &q : questions) {
    const QString source = trimmed(q, {"question_text", "text", "q"});
    const QString answer = trimmed(q, "model_answer");
    if (source.isEmpty() || answer.isEmpty()) continue;
    const bool intoEnglish = text(q, "direction") == QLatin1String("ar_to_en");
    d.translationPool << Json{{"direction", intoEnglish ? "ar_to_en" : "en_to_ar"},
                              {"text", json::toStd(source)},
                              {"ans", json::toStd(answer)}};
  }
}

void addStory(MergedUnitDraft &d, const QList<Json> &questions) {
  for (const Json &q : questions) {
    const QString question = trimmed(q, {"question_text", "question", "q"});
    const QString answer = trimmed(q, {"model_answer_en", "model_answer"});
    if (question.isEmpty() || answer.isEmpty()) continue;
    const QString raw = QLatin1Char('[') + d.entry.novelTitle + QStringLiteral(" - Ch.") +
                        QString::number(d.unit.assignedChapter) + QStringLiteral("] ") + question;
    d.punctuation.prepend(Json{{"raw", json::toStd(raw)}, {"ans", json::toStd(answer)}});
  }
}

void addWriting(MergedUnitDraft &d, const QList<Json> &questions) {
  for (const Json &q : questions) {
    const QString title = trimmed(q, {"prompt", "question_text", "q"});
    const QString sample = trimmed(q, "model_answer");
    if (title.isEmpty() || sample.isEmpty()) continue;
    QStringList guiding = texts(list(q, "guiding_points"));
    if (guiding.isEmpty()) guiding = d.vocabulary.mid(0, 4);
    d.writing << Json{
        {"title", json::toStd(title)}, {"guiding", stringArray(guiding)}, {"sample", json::toStd(sample)}};
  }
}

void addSection(MergedUnitDraft &d, const Json &section) {
  const QString id = text(section, {"section_id", "id", "section"}).toLower();
  const QString title = text(section, {"title", "name"}).toLower();
  const QList<Json> questions = objectsOf(list(section, "questions"));

  if (id == QLatin1String("listening") || title.contains(QStringLiteral("listen"))) {
    addListening(d, section, questions);
    return;
  }
  if (id == QLatin1String("box_fill") || isList(section, "word_bank") || isList(section, "dialogue_turns") ||
      title.contains(QStringLiteral("dialogue"))) {
    addBoxFillOrDialogue(d, section, questions);
    return;
  }
  if ((id == QLatin1String("reading") || title.contains(QStringLiteral("reading")) || isObject(section, "passage")) &&
      addReading(d, section, questions))
    return;
  if (id == QLatin1String("reorder_punctuation") || id == QLatin1String("reorder")) {
    addReorder(d, questions);
    return;
  }
  if (title.contains(QStringLiteral("translation"))) {
    addTranslation(d, questions);
    return;
  }
  if (title.contains(QStringLiteral("story")) || title.contains(QStringLiteral("novel")) ||
      title.contains(QStringLiteral("lost world"))) {
    addStory(d, questions);
    return;
  }
  if (id == QLatin1String("guided_writing") || title.contains(QStringLiteral("writing")) ||
      title.contains(QStringLiteral("essay"))) {
    addWriting(d, questions);
    return;
  }
  for (const Json &q : questions) {
    const Json *options = present(q, "options");
    if (options && (options->is_object() || options->is_array())) d.addBankMcqToPool(BankMcq::fromJson(q));
  }
}

}  // namespace

void merged_unit::addMockExam(MergedUnitDraft &d) {
  if (!d.unit.mockExam) return;
  for (const Json &section : d.unit.mockExam->sections) addSection(d, section);
}
