#include "curriculum/bank_unit.h"

#include <QSet>

#include "curriculum/bank_json.h"

using namespace bankjson;

namespace {

template <typename Record>
QList<Record> records(const Json &array) {
  QList<Record> out;
  for (const Json &entry : array)
    if (entry.is_object()) out << Record::fromJson(entry);
  return out;
}

const Json *novelBlock(const Json &unit) {
  return present(unit, {"novel", "novel_scope", "story", "official_story_alignment"});
}

void readNovelBlock(const Json &unit, BankUnit &u) {
  u.assignedChapter = u.unitNumber;
  const Json *block = novelBlock(unit);
  if (!block || !block->is_object()) return;
  const Json *assigned = present(*block, "assigned_chapter");
  const Json *chapters = present(*block, "chapters");
  if (assigned && assigned->is_number())
    u.assignedChapter = wholeNumber(*assigned, "assigned_chapter");
  else if (chapters && chapters->is_array() && !chapters->empty())
    u.assignedChapter = wholeNumber(chapters->front(), "chapters");

  if (const Json *title = present(*block, {"chapter_title", "story_title"})) {
    u.chapterTitle = text(title);
  } else if (const Json *titles = present(*block, "chapter_titles"); titles && titles->is_array() && !titles->empty()) {
    u.chapterTitle = json::asText(titles->front());
  } else if (!block->empty()) {
    u.chapterTitle = QStringLiteral("Chapter ") + QString::number(u.assignedChapter);
  }
  u.facts = texts(list(*block, {"allowed_events", "facts"}));
}

// Banks without a vocabulary list still name their words in the word boxes of their questions.
QList<BankVocab> vocabularyFromWordBoxes(const Json &questions) {
  QList<BankVocab> out;
  QSet<QString> seen;
  for (const Json &q : questions) {
    if (!q.is_object() || !q.contains("item_type") || q["item_type"] != "box_fill" || !isList(q, "word_box")) continue;
    for (const QString &entry : texts(q["word_box"])) {
      const QString word = entry.trimmed();
      if (word.isEmpty() || seen.contains(word.toLower())) continue;
      seen.insert(word.toLower());
      BankVocab v;
      v.word = word;
      v.partOfSpeech = QStringLiteral("vocabulary");
      out << v;
    }
  }
  return out;
}

const Json &novelQuestionList(const Json &unit) {
  static const Json empty = Json::array();
  if (present(unit, {"novel_critical_thinking", "novel_questions", "story_critical_thinking"}))
    return list(unit, {"novel_critical_thinking", "novel_questions", "story_critical_thinking"});
  const Json *reading = present(unit, "reading_comprehension");
  if (reading && reading->is_object()) return list(*reading, "critical_thinking");
  return empty;
}

}  // namespace

QStringList BankUnit::parseGrammarFocus(const Json *value) {
  QStringList out;
  if (!value) return out;
  auto keep = [&out](const QString &entry) {
    if (!entry.trimmed().isEmpty()) out << entry.trimmed();
  };
  if (value->is_array()) {
    for (const QString &entry : texts(*value)) keep(entry);
  } else if (value->is_string()) {
    keep(text(value));
  } else if (value->is_object()) {
    keep(text(*value, "description"));
    if (isList(*value, "form"))
      for (const QString &entry : texts((*value)["form"])) keep(entry);
  }
  return out;
}

QString BankUnit::cleanEnglishUnitHeader() const {
  const QString clean = title.trimmed();
  if (clean.toLower().startsWith(QStringLiteral("unit "))) return clean.section(QChar(0x2014), 0, 0).trimmed();
  return QStringLiteral("Unit ") + QString::number(unitNumber) + QStringLiteral(": ") + clean;
}

BankUnit BankUnit::fromJson(const Json &o) {
  BankUnit u;
  u.raw = o;
  u.unitNumber = number(o, "unit_number", 1);
  u.title = trimmed(o, "title");
  u.titleAr = trimmed(o, "title_ar");
  u.grammarFocus = parseGrammarFocus(present(o, "grammar_focus"));
  readNovelBlock(o, u);
  if (u.chapterTitle.isEmpty() && isObject(o, "reading_comprehension"))
    u.chapterTitle = text(o["reading_comprehension"], "title");

  const Json *questions = present(o, "questions");
  const bool questionsList = questions && questions->is_array();
  u.vocabulary = records<BankVocab>(list(o, "vocabulary"));
  if (u.vocabulary.isEmpty() && questionsList) u.vocabulary = vocabularyFromWordBoxes(*questions);

  u.mcqs = records<BankMcq>(list(o, "mcqs"));
  if (u.mcqs.isEmpty() && questionsList) {
    for (const Json &q : *questions)
      if (q.is_object() && q.contains("item_type") && q["item_type"] == "mcq") u.mcqs << BankMcq::fromJson(q);
  }
  u.conceptChecks = records<BankConceptVerification>(list(o, "concept_verification"));
  u.terminologyTasks = records<BankTerminologyFindReplace>(list(o, "terminology_find_replace"));
  u.novelQuestions = records<BankNovelQuestion>(novelQuestionList(o));
  const Json *mock = present(o, "mock_exam");
  if (mock && mock->is_object()) u.mockExam = BankMockExam::fromJson(*mock);
  return u;
}
