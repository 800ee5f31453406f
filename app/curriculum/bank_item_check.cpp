#include "curriculum/bank_item_check.h"

#include <QSet>
#include <QStringList>

#include "curriculum/bank_concept_verification.h"
#include "curriculum/bank_json.h"
#include "curriculum/bank_mcq.h"
#include "curriculum/bank_mock_exam.h"
#include "curriculum/bank_novel_question.h"
#include "curriculum/bank_terminology_find_replace.h"
#include "curriculum/bank_vocab.h"

namespace bankcheck {
namespace {

QSet<QString> keySet(std::initializer_list<const char *> keys) {
  QSet<QString> out;
  for (const char *key : keys) out.insert(QString::fromLatin1(key));
  return out;
}

// Every key a reader of the banks takes as text.
const QSet<QString> &textKeys() {
  static const QSet<QString> keys = keySet({"id",
                                            "focus",
                                            "target_skill",
                                            "kind",
                                            "question_text",
                                            "question",
                                            "prompt",
                                            "q",
                                            "correct_answer_key",
                                            "correct_answer_text",
                                            "arabic_rationale",
                                            "explanation_ar",
                                            "rationale_ar",
                                            "label",
                                            "letter",
                                            "text",
                                            "option_text",
                                            "text_en",
                                            "word",
                                            "term",
                                            "part_of_speech",
                                            "definition_ar",
                                            "meaning_ar",
                                            "example_sentence",
                                            "example_sentence_en",
                                            "exam_example_en",
                                            "statement",
                                            "claim",
                                            "arabic_justification",
                                            "justification_ar",
                                            "instruction",
                                            "paragraph",
                                            "corrected_paragraph",
                                            "inaccurate_word",
                                            "replacement",
                                            "arabic_reason",
                                            "reason_ar",
                                            "model_answer_en",
                                            "model_answer",
                                            "explanatory_notes_ar",
                                            "notes_ar",
                                            "model_answer_ar",
                                            "title",
                                            "title_en",
                                            "title_ar",
                                            "name",
                                            "section_id",
                                            "section",
                                            "setting",
                                            "teacher_script",
                                            "script",
                                            "speaker",
                                            "item_type",
                                            "question_type",
                                            "type",
                                            "response_type",
                                            "sentence",
                                            "direction",
                                            "communicative_function",
                                            "target_word",
                                            "ans",
                                            "chapter_title",
                                            "story_title",
                                            "description",
                                            "blank_number",
                                            "gap_number",
                                            "passage",
                                            "answer"});
  return keys;
}

// Text keys that may instead hold an object read member by member: a section's passage with
// its title and text, an MCQ's answer with its label and text lists.
const QSet<QString> &objectTextKeys() {
  static const QSet<QString> keys = keySet({"passage", "answer"});
  return keys;
}

// Keys whose list entries are read as text.
const QSet<QString> &textListKeys() {
  static const QSet<QString> keys = keySet({"word_box",
                                            "tokens",
                                            "guiding_points",
                                            "guiding_ideas",
                                            "word_bank",
                                            "instructions",
                                            "assessment_points",
                                            "allowed_events",
                                            "facts",
                                            "correct_option_labels",
                                            "correct_option_ids",
                                            "correct_option_texts",
                                            "question_refs",
                                            "chapter_titles",
                                            "form",
                                            "grammar_focus",
                                            "options",
                                            "collocations",
                                            "synonyms",
                                            "antonyms"});
  return keys;
}

// Of those, the lists whose entries may also be objects ({"label", "text"}, {"term"}).
const QSet<QString> &recordListKeys() {
  static const QSet<QString> keys = keySet({"options", "collocations", "synonyms", "antonyms"});
  return keys;
}

QString placeOf(const QString &where, const QString &key) { return where.isEmpty() ? key : where + '.' + key; }

std::optional<QString> shapeProblem(const Json &value, const QString &where);

std::optional<QString> memberProblem(const QString &key, const Json &value, const QString &where) {
  const QString place = placeOf(where, key);
  if (textKeys().contains(key)) {
    if (value.is_primitive()) return std::nullopt;
    if (value.is_object() && objectTextKeys().contains(key)) return shapeProblem(value, place);
    return QStringLiteral("\"%1\" is not text").arg(place);
  }
  if (textListKeys().contains(key) && value.is_array()) {
    for (const Json &entry : value) {
      if (entry.is_primitive()) continue;
      if (!entry.is_object() || !recordListKeys().contains(key))
        return QStringLiteral("an entry of \"%1\" is not text").arg(place);
      if (auto problem = shapeProblem(entry, place)) return problem;
    }
    return std::nullopt;
  }
  if (key == QLatin1String("options") && value.is_object()) {
    for (const Json &option : value)
      if (!option.is_primitive()) return QStringLiteral("an option of \"%1\" is not text").arg(place);
    return std::nullopt;
  }
  return shapeProblem(value, place);
}

std::optional<QString> shapeProblem(const Json &value, const QString &where) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it)
      if (auto problem = memberProblem(QString::fromStdString(it.key()), it.value(), where)) return problem;
  } else if (value.is_array()) {
    for (const Json &entry : value) {
      if (entry.is_array()) return QStringLiteral("\"%1\" holds a list inside a list").arg(where);
      if (auto problem = shapeProblem(entry, where)) return problem;
    }
  }
  return std::nullopt;
}

std::optional<QString> mcqProblem(const BankMcq &mcq) {
  if (mcq.q.isEmpty()) return QStringLiteral("no question text");
  int withText = 0;
  for (const auto &option : mcq.options) withText += option.second.trimmed().isEmpty() ? 0 : 1;
  if (withText < 2) return QStringLiteral("fewer than two options");
  if (!mcq.hasOption(mcq.answerLabel))
    return QStringLiteral("the answer \"%1\" is none of the options").arg(mcq.answerLabel);
  return std::nullopt;
}

std::optional<QString> missing(bool isMissing, const char *what) {
  if (!isMissing) return std::nullopt;
  return QStringLiteral("no ") + QLatin1String(what);
}

// What each kind cannot be printed without; converting also finds values of the wrong kind.
std::optional<QString> contentProblem(const Json &item, ItemKind kind) {
  switch (kind) {
    case ItemKind::mcq:
      return mcqProblem(BankMcq::fromJson(item));
    case ItemKind::vocabulary:
      return missing(BankVocab::fromJson(item).word.trimmed().isEmpty(), "word");
    case ItemKind::conceptCheck:
      return missing(BankConceptVerification::fromJson(item).statement.trimmed().isEmpty(), "statement");
    case ItemKind::terminologyTask:
      return missing(BankTerminologyFindReplace::fromJson(item).paragraph.trimmed().isEmpty(), "paragraph");
    case ItemKind::novelQuestion:
      return missing(BankNovelQuestion::fromJson(item).question.trimmed().isEmpty(), "question");
    case ItemKind::mockExam:
      BankMockExam::fromJson(item);
      return std::nullopt;
    case ItemKind::other:
      return std::nullopt;
  }
  return std::nullopt;
}

// Questions of a unit or a mock-exam section are MCQs when they say so or carry options.
ItemKind questionKind(const Json &item) {
  const Json *options = bankjson::present(item, "options");
  if (bankjson::text(item, "item_type") == QLatin1String("mcq") ||
      (options && (options->is_object() || options->is_array())))
    return ItemKind::mcq;
  return ItemKind::other;
}

using Report = std::function<void(const QString &)>;

// Keeps the usable entries of holder[key]. Where every reader needs a list, another kind of
// value makes the bank unreadable; elsewhere the readers' own rules decide.
void keepUsable(Json &holder, const char *key, const std::function<ItemKind(const Json &)> &kindOf,
                const QString &where, const Report &report, bool mustBeList = false) {
  if (mustBeList) bankjson::list(holder, key);  // throws BankFormatError for another kind
  auto it = holder.find(key);
  if (it == holder.end() || !it->is_array()) return;
  Json kept = Json::array();
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json &entry = (*it)[i];
    if (auto problem = problemOf(entry, kindOf(entry)))
      report(QStringLiteral("%1 %2 left out: %3").arg(placeOf(where, QLatin1String(key))).arg(i + 1).arg(*problem));
    else
      kept.push_back(entry);
  }
  *it = std::move(kept);
}

std::function<ItemKind(const Json &)> always(ItemKind kind) {
  return [kind](const Json &) { return kind; };
}

// Drops holder[key] when what is left of it still holds something no reader can print.
void dropWhenMisshapen(Json &holder, const char *key, const Report &report) {
  auto it = holder.find(key);
  if (it == holder.end()) return;
  if (auto problem = memberProblem(QLatin1String(key), *it, {})) {
    report(QStringLiteral("\"%1\" left out: %2").arg(QLatin1String(key), *problem));
    holder.erase(it);
  }
}

void keepUsableMockExam(Json &unit, const Report &report) {
  auto mock = unit.find("mock_exam");
  if (mock == unit.end() || !mock->is_object()) return;
  auto sections = mock->find("sections");
  if (sections != mock->end() && sections->is_array()) {
    Json kept = Json::array();
    for (std::size_t i = 0; i < sections->size(); ++i) {
      Json section = (*sections)[i];
      const QString where = QStringLiteral("mock_exam.sections %1").arg(i + 1);
      if (section.is_object()) {
        keepUsable(section, "questions", questionKind, where, report);
        keepUsable(section, "items", questionKind, where, report);
      }
      const std::optional<QString> problem =
          section.is_object() ? shapeProblem(section, where) : std::optional<QString>(QStringLiteral("not an object"));
      if (problem)
        report(where + QStringLiteral(" left out: ") + *problem);
      else
        kept.push_back(std::move(section));
    }
    *sections = std::move(kept);
  }
  if (auto problem = problemOf(*mock, ItemKind::mockExam)) {
    report(QStringLiteral("\"mock_exam\" left out: ") + *problem);
    unit.erase(mock);
  }
}

}  // namespace

std::optional<QString> problemOf(const Json &item, ItemKind kind) {
  if (!item.is_object()) return QStringLiteral("not an object");
  if (auto problem = shapeProblem(item, {})) return problem;
  return contentProblem(item, kind);
}

std::optional<QString> unitProblem(const Json &unit) {
  for (const char *key : {"title", "title_ar"}) {
    const Json *value = bankjson::present(unit, key);
    if (value && !value->is_primitive()) return QStringLiteral("\"%1\" is not text").arg(QLatin1String(key));
  }
  return std::nullopt;
}

Json withUsableItems(const Json &unit, const Report &report) {
  Json out = unit;
  keepUsable(out, "vocabulary", always(ItemKind::vocabulary), {}, report);
  keepUsable(out, "mcqs", always(ItemKind::mcq), {}, report);
  keepUsable(out, "concept_verification", always(ItemKind::conceptCheck), {}, report);
  keepUsable(out, "terminology_find_replace", always(ItemKind::terminologyTask), {}, report);
  for (const char *key : {"novel_critical_thinking", "novel_questions", "story_critical_thinking"})
    keepUsable(out, key, always(ItemKind::novelQuestion), {}, report);
  // The exam merge reads these as lists whatever they hold.
  keepUsable(out, "questions", questionKind, {}, report, true);
  keepUsable(out, "reading_passages", always(ItemKind::other), {}, report, true);
  keepUsable(out, "assessment_book_exercises", always(ItemKind::other), {}, report, true);
  if (auto reading = out.find("reading_comprehension"); reading != out.end() && reading->is_object()) {
    keepUsable(*reading, "mcqs", always(ItemKind::mcq), QStringLiteral("reading_comprehension"), report, true);
    keepUsable(*reading, "critical_thinking", always(ItemKind::novelQuestion), QStringLiteral("reading_comprehension"),
               report, true);
  }
  for (const char *key :
       {"reading_comprehension", "grammar_focus", "novel", "novel_scope", "story", "official_story_alignment"})
    dropWhenMisshapen(out, key, report);
  keepUsableMockExam(out, report);
  return out;
}

}  // namespace bankcheck
