// One bank unit and its built-in partner unit become one merged curriculum unit: its pools come
// from the bank unit, its mock exam and assessment-book exercises, and, where the bank gives
// nothing or the grade's stage keeps its own items, from the built-in unit.
#include <QHash>
#include <QRegularExpression>

#include "curriculum/bank_json.h"
#include "curriculum/merged_unit_draft.h"
#include "curriculum/question_bank_hub_service.h"
#include "curriculum_units/bank_text_patterns.h"
#include "curriculum_units/inline_bracket_prompt.h"

using namespace bankjson;
using namespace merged_unit;

namespace merged_unit {

Json stringArray(const QStringList &list) { return json::fromStringList(list); }

QString normalizeText(const QString &text) {
  QString out;
  for (const QChar c : text.toLower()) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || (u >= 0x0600 && u <= 0x06FF)) out += c;
  }
  return out;
}

static int correctIndex(const QString &label) {
  const QString upper = label.toUpper();
  if (upper == QLatin1String("B")) return 1;
  if (upper == QLatin1String("C")) return 2;
  if (upper == QLatin1String("D")) return 3;
  return 0;
}

Json mcqItem(const BankMcq &mcq) {
  QStringList options;
  for (const char *label : {"A", "B", "C", "D"}) options << mcq.option(QString::fromLatin1(label));
  return Json{{"q", json::toStd(mcq.q)}, {"options", stringArray(options)}, {"correct", correctIndex(mcq.answerLabel)}};
}

QString trueFalse(const Json &item) {
  const Json *flag = present(item, {"is_true", "answer"});
  const bool isTrue = (flag && flag->is_boolean() && flag->get<bool>()) ||
                      text(item, "correct_answer_text").toLower() == QLatin1String("true");
  return isTrue ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace merged_unit

void MergedUnitDraft::addBankMcqToPool(const BankMcq &mcq) {
  const QString key = normalizeText(mcq.q);
  if (key.isEmpty() || mcqKeys.contains(key)) return;
  const QString focus = mcq.focus.toLower();
  for (const char *kind : {"multiple select", "reading mcq", "translation mcq", "concept mcq"})
    if (focus.contains(QString::fromLatin1(kind))) return;
  if (mcq.hasOption(QStringLiteral("E")) || mcq.options.size() >= 5) return;
  QStringList options;
  for (const char *label : {"A", "B", "C", "D"}) {
    const QString upper = QString::fromLatin1(label);
    options << (mcq.hasOption(upper) ? mcq.option(upper) : mcq.option(upper.toLower()));
  }
  bool anyText = false;
  for (const QString &option : options) anyText = anyText || !option.isEmpty();
  if (!anyText) return;
  Json item = mcqItem(mcq);
  item["options"] = stringArray(options);
  item["explanation_ar"] = json::toStd(mcq.explanationAr);
  item["focus"] = json::toStd(mcq.focus);
  mcqs << item;
  mcqKeys.insert(key);
}

namespace {

QList<Json> copyOf(const QList<Json> &pool) { return QList<Json>(pool); }

void takeVocabulary(MergedUnitDraft &d) {
  QSet<QString> seen;
  for (const BankVocab &vocab : d.unit.vocabulary) {
    const QString word = vocab.word.trimmed();
    if (word.isEmpty() || seen.contains(word.toLower())) continue;
    seen.insert(word.toLower());
    d.vocabulary << word;
  }
  if (d.vocabulary.isEmpty()) d.vocabulary = d.builtIn.vocabulary;
}

QString readingTitle(const MergedUnitDraft &d, const Json &object, Keys keys) {
  const Json *title = present(object, keys);
  return title ? text(title) : d.header + QStringLiteral(" Reading Passage");
}

// Reading passages name their questions by MCQ id; only a passage with a full set of seven
// questions makes a usable exam section.
void addReadingPassages(MergedUnitDraft &d) {
  const QList<Json> passages = objectsOf(list(d.unit.raw, "reading_passages"));
  if (passages.isEmpty()) return;
  QHash<QString, const BankMcq *> byId;
  for (const BankMcq &mcq : d.unit.mcqs)
    if (!mcq.id.isEmpty()) byId.insert(mcq.id, &mcq);
  for (const Json &passage : passages) {
    const QString body = trimmed(passage, {"text_en", "passage", "text"});
    if (body.isEmpty()) continue;
    Json items = Json::array();
    for (const QString &ref : texts(list(passage, "question_refs")))
      if (const BankMcq *mcq = byId.value(ref)) items.push_back(mcqItem(*mcq));
    if (items.size() < 7) continue;
    d.passages << Json{{"title", json::toStd(readingTitle(d, passage, {"title_en", "title"}))},
                       {"passage", json::toStd(body)},
                       {"mcqs", items},
                       {"open", Json::array()}};
  }
}

void addReadingComprehension(MergedUnitDraft &d) {
  const Json *reading = present(d.unit.raw, "reading_comprehension");
  if (!reading || !reading->is_object()) return;
  const QString body = trimmed(*reading, {"passage", "text"});
  if (body.isEmpty()) return;
  Json mcqs = Json::array();
  for (const Json &mcq : objectsOf(list(*reading, "mcqs"))) mcqs.push_back(mcqItem(BankMcq::fromJson(mcq)));
  Json open = Json::array();
  for (const Json &q : objectsOf(list(*reading, "critical_thinking")))
    open.push_back(Json{{"q", json::toStd(text(q, {"question_text", "q"}))},
                        {"ans", json::toStd(text(q, {"model_answer_en", "model_answer"}))}});
  d.passages << Json{{"title", json::toStd(readingTitle(d, *reading, {"title"}))},
                     {"passage", json::toStd(body)},
                     {"mcqs", mcqs},
                     {"open", open}};
}

bool isMcqItem(const Json &item, const QString &kind) {
  return kind == QLatin1String("mcq") || kind.contains(QStringLiteral("mcq")) ||
         kind.contains(QStringLiteral("choice")) || present(item, "options") ||
         text(item, "response_type") == QLatin1String("single_select");
}

void addListeningItem(MergedUnitDraft &d, const Json &item) {
  const QString script = trimmed(item, {"teacher_script", "script"});
  Json questions = Json::array();
  QStringList written;
  for (const Json &sub : objectsOf(list(item, "items"))) {
    const QString statement = trimmed(sub, {"statement", "question_text", "q"});
    if (statement.isEmpty()) continue;
    const QString answer = trueFalse(sub);
    questions.push_back(Json{{"q", json::toStd(statement)}, {"ans", json::toStd(answer)}});
    written << statement + QStringLiteral(" (") + answer + QLatin1Char(')');
  }
  if (questions.empty()) return;
  const Json *title = present(item, "title");
  d.listening << Json{
      {"name", json::toStd(title ? text(title) : QStringLiteral("Listening (") + d.header + QLatin1Char(')'))},
      {"material", json::toStd(script.isEmpty() ? written.join(QStringLiteral(" • ")) : script)},
      {"questions", questions}};
}

void addBoxFillItem(MergedUnitDraft &d, const Json &item) {
  const QStringList box = texts(list(item, "word_box"));
  const QString body = text(item, "text");
  QStringList answers;
  for (const Json &sub : objectsOf(list(item, "items"))) {
    const QString answer = text(sub, {"correct_answer_text", "model_answer"});
    if (!answer.isEmpty()) answers << answer;
  }
  if (box.isEmpty() || body.isEmpty()) return;
  d.boxFill << Json{{"name", json::toStd(QStringLiteral("Box Fill (") + d.header + QLatin1Char(')'))},
                    {"box", stringArray(box)},
                    {"text", json::toStd(body)},
                    {"answers", stringArray(answers)}};
}

void addReadingItem(MergedUnitDraft &d, const Json &item) {
  const QString body = trimmed(item, {"passage", "text"});
  if (body.isEmpty()) return;
  Json mcqs = Json::array();
  Json open = Json::array();
  for (const Json &sub : objectsOf(list(item, "items"))) {
    if (text(sub, "item_type").toLower() == QLatin1String("mcq") || present(sub, "options"))
      mcqs.push_back(mcqItem(BankMcq::fromJson(sub)));
    else
      open.push_back(Json{{"q", json::toStd(text(sub, {"question_text", "question", "q"}))},
                          {"ans", json::toStd(text(sub, {"model_answer", "correct_answer_text"}))}});
  }
  d.passages << Json{{"title", json::toStd(readingTitle(d, item, {"title"}))},
                     {"passage", json::toStd(body)},
                     {"mcqs", mcqs},
                     {"open", open}};
}

void addQuestions(MergedUnitDraft &d) {
  for (const Json &item : objectsOf(list(d.unit.raw, "questions"))) {
    const QString kind = text(item, {"item_type", "kind", "question_type", "type"}).toLower();
    if (isMcqItem(item, kind)) {
      d.addBankMcqToPool(BankMcq::fromJson(item));
    } else if (kind == QLatin1String("listening")) {
      addListeningItem(d, item);
    } else if (kind == QLatin1String("box_fill")) {
      addBoxFillItem(d, item);
    } else if (kind == QLatin1String("reading")) {
      addReadingItem(d, item);
    } else if (kind == QLatin1String("reorder")) {
      if (isList(item, "tokens"))
        d.reorderPool << Json{
            {"raw", json::toStd(texts(item["tokens"]).join(QStringLiteral(" / ")) + QStringLiteral(" ."))},
            {"ans", json::toStd(trimmed(item, "model_answer"))}};
    } else if (kind == QLatin1String("punctuation")) {
      const QString raw = trimmed(item, "question_text");
      const QString answer = trimmed(item, "model_answer");
      if (!raw.isEmpty() && !answer.isEmpty())
        d.punctuation << Json{{"raw", json::toStd(raw)}, {"ans", json::toStd(answer)}};
    } else if (kind == QLatin1String("writing")) {
      const QString title = trimmed(item, {"prompt", "question_text"});
      const QString sample = trimmed(item, "model_answer");
      const QStringList guiding = texts(list(item, {"guiding_ideas", "guiding_points"}));
      if (!title.isEmpty() && !sample.isEmpty())
        d.writing << Json{
            {"title", json::toStd(title)}, {"guiding", stringArray(guiding)}, {"sample", json::toStd(sample)}};
    }
  }
}

void addExercises(MergedUnitDraft &d) {
  for (const Json &exercise : objectsOf(list(d.unit.raw, "assessment_book_exercises"))) {
    const QString kind = text(exercise, "item_type").toLower();
    const QList<Json> items = objectsOf(list(exercise, "items"));
    if (kind == QLatin1String("box_fill")) {
      if (!isList(exercise, "word_box")) continue;
      const QStringList box = texts(exercise["word_box"]);
      const QString body = text(exercise, {"text", "question_text"});
      QStringList answers;
      for (const Json &sub : items)
        if (!text(sub, "model_answer").isEmpty()) answers << text(sub, "model_answer");
      if (!box.isEmpty() && !body.isEmpty())
        d.boxFill << Json{
            {"name", json::toStd(QStringLiteral("Performance Task Box Fill (") + d.header + QLatin1Char(')'))},
            {"box", stringArray(box)},
            {"text", json::toStd(body)},
            {"answers", stringArray(answers)}};
      continue;
    }
    for (const Json &sub : items) {
      const QString prompt = trimmed(sub, "question_text");
      const QString answer = trimmed(sub, "model_answer");
      if (prompt.isEmpty() || answer.isEmpty()) continue;
      if (kind == QLatin1String("replacement") || kind == QLatin1String("grammar_transform") ||
          kind == QLatin1String("error_correction")) {
        const QString raw = formatInlineBracketPrompt(prompt);
        if (raw.contains(QLatin1Char('?')) || (!raw.contains(QLatin1Char('(')) && !raw.contains(QLatin1Char('['))))
          continue;
        d.brackets << Json{{"raw", json::toStd(raw)}, {"ans", json::toStd(answer)}};
      } else if (kind == QLatin1String("reorder")) {
        d.reorderPool << Json{{"raw", json::toStd(prompt + QStringLiteral(" ."))}, {"ans", json::toStd(answer)}};
      } else if (kind == QLatin1String("punctuation")) {
        d.punctuation << Json{{"raw", json::toStd(prompt)}, {"ans", json::toStd(answer)}};
      }
    }
  }
}

// Concept checks are read aloud four at a time as true/false listening groups.
void addConceptChecks(MergedUnitDraft &d) {
  const auto &checks = d.unit.conceptChecks;
  for (qsizetype start = 0, group = 1; start < checks.size(); start += 4, ++group) {
    QStringList material;
    Json questions = Json::array();
    for (qsizetype i = start; i < std::min(start + 4, checks.size()); ++i) {
      const QString answer = checks[i].isTrue ? QStringLiteral("True") : QStringLiteral("False");
      material << checks[i].statement + QStringLiteral(" (") + answer + QLatin1Char(')');
      questions.push_back(Json{{"q", json::toStd(checks[i].statement)}, {"ans", json::toStd(answer)}});
    }
    d.listening << Json{{"name", json::toStd(QStringLiteral("Concept Verification %1 (%2)").arg(group).arg(d.header))},
                        {"material", json::toStd(material.join(QStringLiteral(" • ")))},
                        {"questions", questions}};
  }
}

void addTerminologyTasks(MergedUnitDraft &d) {
  int count = 0;
  for (const BankTerminologyFindReplace &task : d.unit.terminologyTasks) {
    ++count;
    if (task.wordBank.isEmpty() || task.paragraph.isEmpty()) continue;
    QStringList answers;
    for (const auto &entry : task.answerKey)
      if (!entry.value(QStringLiteral("replacement")).isEmpty()) answers << entry.value(QStringLiteral("replacement"));
    const QString name = task.id.isEmpty() ? QStringLiteral("Model ") + QString::number(count) : task.id;
    d.boxFill << Json{{"name", json::toStd(QStringLiteral("Terminology & Context Box (") + name + QLatin1Char(')'))},
                      {"box", stringArray(task.wordBank)},
                      {"text", json::toStd(task.paragraph)},
                      {"answers", stringArray(answers)}};
  }
}

// Grammar MCQs double as bracket items: the blank takes a wrong option in brackets, and the
// pupil writes the right one.
void addMcqBrackets(MergedUnitDraft &d) {
  for (const BankMcq &mcq : d.unit.mcqs) {
    const QString focus = mcq.focus.toLower();
    const bool grammar = focus.contains(QStringLiteral("grammar")) || focus.contains(QStringLiteral("structure"));
    if (!grammar && d.brackets.size() >= 8) continue;
    if (mcq.q.contains(QLatin1Char('?'))) continue;
    const QRegularExpressionMatch gap = firstBankBlank(mcq.q);
    if (!gap.hasMatch()) continue;
    QString distractorLabel = QStringLiteral("B");
    for (const char *label : {"A", "B", "C", "D"}) {
      const QString l = QString::fromLatin1(label);
      if (l != mcq.answerLabel.toUpper() && !mcq.option(l).isEmpty()) {
        distractorLabel = l;
        break;
      }
    }
    const QString distractor = mcq.option(distractorLabel);
    if (distractor.isEmpty() || mcq.answerText.isEmpty()) continue;
    QString prompt = mcq.q;
    prompt.replace(gap.capturedStart(), gap.capturedLength(),
                   QStringLiteral(".................. ( ") + distractor + QStringLiteral(" )"));
    d.brackets << Json{{"raw", json::toStd(formatInlineBracketPrompt(prompt))}, {"ans", json::toStd(mcq.answerText)}};
  }
}

bool poolHasKey(const QList<Json> &pool, const char *key, const QString &wanted) {
  for (const Json &item : pool)
    if (normalizeText(text(item, key)) == wanted) return true;
  return false;
}

void addNovelQuestions(MergedUnitDraft &d) {
  for (const BankNovelQuestion &question : d.unit.novelQuestions) {
    if (question.question.trimmed().isEmpty() || question.modelAnswer.trimmed().isEmpty()) continue;
    const QString raw = d.grade == QLatin1String("p6")
                            ? QStringLiteral("[Critical Thinking] ") + question.question
                            : QLatin1Char('[') + d.entry.novelTitle + QStringLiteral(" - Ch.") +
                                  QString::number(question.chapter) + QStringLiteral("] ") + question.question;
    if (poolHasKey(d.punctuation, "raw", normalizeText(raw))) continue;
    d.punctuation << Json{{"raw", json::toStd(raw)}, {"ans", json::toStd(question.modelAnswer)}};
  }
}

// Each stage keeps some of its built-in pools: the built-in bracket items everywhere but sec3,
// the preparatory listening, box-fill, reading and story items, and the secondary reading and
// translation sets, which the bank only adds to.
void applyStageRules(MergedUnitDraft &d) {
  const ModernUnitData &b = d.builtIn;
  const bool secondaryEarly = d.grade == QLatin1String("sec1") || d.grade.startsWith(QStringLiteral("sec2"));
  if ((d.grade.startsWith(QLatin1Char('p')) || secondaryEarly) && !b.brackets.isEmpty())
    d.brackets = copyOf(b.brackets);
  if (d.grade.startsWith(QStringLiteral("prep"))) {
    if (!b.passages.isEmpty()) d.passages = copyOf(b.passages);
    if (!b.boxFill.isEmpty()) d.boxFill = copyOf(b.boxFill);
    if (!b.listening.isEmpty()) d.listening = copyOf(b.listening);
    d.punctuation = copyOf(b.punctuation);
  } else if (secondaryEarly) {
    d.passages.removeIf([](const Json &p) {
      const Json *mcqs = present(p, "mcqs");
      return !mcqs || !mcqs->is_array() || mcqs->size() < 7;
    });
    for (const Json &passage : b.passages) {
      const QString key = normalizeText(text(passage, "title"));
      if (key.isEmpty() || !poolHasKey(d.passages, "title", key)) d.passages << passage;
    }
    for (const Json &mcq : b.mcqs) {
      const QString key = normalizeText(text(mcq, "q"));
      if (key.isEmpty() || d.mcqKeys.contains(key)) continue;
      d.mcqs << mcq;
      d.mcqKeys.insert(key);
    }
    for (const Json &item : b.punctuation) {
      const QString key = normalizeText(text(item, "raw"));
      if (!key.isEmpty() && !poolHasKey(d.punctuation, "raw", key)) d.punctuation << item;
    }
    for (const Json &item : b.translationPool) {
      const QString key = normalizeText(text(item, "text"));
      if (!key.isEmpty() && !poolHasKey(d.translationPool, "text", key)) d.translationPool << item;
    }
  }
}

void fillEmptyPools(MergedUnitDraft &d) {
  const ModernUnitData &b = d.builtIn;
  for (auto [pool, builtIn] : {std::pair{&d.listening, &b.listening},
                               {&d.mcqs, &b.mcqs},
                               {&d.boxFill, &b.boxFill},
                               {&d.passages, &b.passages},
                               {&d.brackets, &b.brackets},
                               {&d.punctuation, &b.punctuation},
                               {&d.writing, &b.writing},
                               {&d.reorderPool, &b.reorderPool},
                               {&d.translationPool, &b.translationPool}})
    if (pool->isEmpty()) *pool = copyOf(*builtIn);
}

}  // namespace

QString QuestionBankHubService::normalizeText(const QString &text) { return merged_unit::normalizeText(text); }

UnitRef QuestionBankHubService::buildModernUnitFromVerifiedBank(const ModernUnitData &builtIn, const BankUnit &unit,
                                                                const BankGradeInfo &grade) {
  MergedUnitDraft d{builtIn, unit, grade, grade.examEngineGradeId(), unit.cleanEnglishUnitHeader()};
  takeVocabulary(d);
  for (const BankMcq &mcq : unit.mcqs) d.addBankMcqToPool(mcq);
  addReadingPassages(d);
  addReadingComprehension(d);
  addQuestions(d);
  addExercises(d);
  addMockExam(d);
  addConceptChecks(d);
  addTerminologyTasks(d);
  addMcqBrackets(d);
  addNovelQuestions(d);
  applyStageRules(d);
  fillEmptyPools(d);

  ModernUnitData out;
  out.gradeId = d.grade;
  out.gradeNameAr = grade.titleAr;
  out.curriculumTitle = grade.titleEn;
  out.unitNumber = unit.unitNumber;
  out.unitTitleEn = d.header;
  out.unitTitleAr = unit.titleAr.isEmpty() ? d.header : unit.titleAr;
  out.vocabulary = d.vocabulary;
  out.grammarTitle =
      unit.grammarFocus.isEmpty() ? builtIn.grammarTitle : unit.grammarFocus.join(QStringLiteral(u" • "));
  out.listening = d.listening;
  out.mcqs = d.mcqs;
  out.boxFill = d.boxFill;
  out.passages = d.passages;
  out.brackets = d.brackets;
  out.reorderPool = d.reorderPool;
  out.punctuation = d.punctuation;
  out.writing = d.writing;
  out.translationPool = d.translationPool;
  out.mrqPool = builtIn.mrqPool;
  return std::make_shared<const ModernUnitData>(std::move(out));
}
