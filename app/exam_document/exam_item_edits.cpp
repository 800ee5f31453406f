#include "exam_document/exam_item_edits.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/core/stored_number.h"
#include "curriculum_units/inline_bracket_prompt.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_answer_key_rules.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_lines.h"
#include "platform/core/ecma_regex.h"
#include "platform/core/latin_digits.h"

using exam_items::has;
using exam_items::listOf;
using exam_items::textOf;
using paper_text::textsOf;

namespace exam_edits {

namespace {

constexpr int kChoiceFields = 4;

bool inRange(qint64 index, qsizetype size) { return index >= 0 && index < size; }

QStringList padded(QStringList texts, int count) {
  while (texts.size() < count) texts << QString();
  return texts;
}

// Exactly `count` fields: the first texts, blank ones added.
QStringList fields(const QStringList &texts, int count) { return padded(texts, count).mid(0, count); }

// The trimmed texts that are not empty, in order.
Json filledTexts(const QStringList &texts) {
  Json out = Json::array();
  for (const QString &t : texts) {
    if (!t.trimmed().isEmpty()) out.push_back(json::toStd(t.trimmed()));
  }
  return out;
}

// A list of item maps read from a map's key, the entry at `index` changed by `change` (a new
// map appended when the list is shorter), written back.
template <typename Change>
void changeListEntry(Json &map, const char *key, qsizetype index, Change change) {
  QList<Json> list = listOf(map, key);
  while (list.size() <= index) list << Json::object();
  Json &entry = list[index];
  if (!entry.is_object()) entry = Json::object();
  change(entry);
  map[key] = exam_items::toArray(list);
}

void writeQuestionAnswer(Json &item, const QuestionAnswer &edit) {
  item["q"] = json::toStd(edit.question.trimmed());
  item["ans"] = json::toStd(edit.answer.trimmed());
}

}  // namespace

// ---- Question titles and marks

QString headingTitle(const EditableExamState &exam, int number) {
  const ExamSectionPlan plan = exam.sectionPlan();
  const PlannedQuestion *q = plan.question(number);
  const QuestionTitleField field = q ? q->titleField : QuestionTitleField::own;
  if (field == QuestionTitleField::readingTitle) return exam.q4PassageTitle;
  if (field == QuestionTitleField::ownAndRewriteTitle) return exam.q4RewriteTitle;
  return exam.question(number).title;
}

void setHeadingTitle(EditableExamState &exam, int number, const QString &title) {
  if (number < 1 || number > kExamQuestionCount) return;
  const ExamSectionPlan plan = exam.sectionPlan();
  const PlannedQuestion *q = plan.question(number);
  switch (q ? q->titleField : QuestionTitleField::own) {
    case QuestionTitleField::readingTitle:
      exam.q4PassageTitle = title;
      break;
    case QuestionTitleField::ownAndRewriteTitle:
      exam.q4RewriteTitle = title;
      exam.question(number).title = title;
      break;
    case QuestionTitleField::own:
      exam.question(number).title = title;
      break;
  }
}

void setHeading(EditableExamState &exam, int number, const QString &title, int marks) {
  if (number < 1 || number > kExamQuestionCount) return;
  setHeadingTitle(exam, number, title);
  exam.question(number).marks = marks;
}

int marksFromText(const QString &text, int current) {
  bool ok = false;
  const int value = text::latinDigits(text).trimmed().toInt(&ok);
  // Any whole number is taken as typed, zero and negatives too; a number past an int is no
  // whole number the exam can hold, so it keeps the old marks like any other text.
  return ok ? value : current;
}

// ---- Choice items

int rightOption(const Json &item) {
  const qsizetype options = listOf(item, "options").size();
  const double stored = has(item, "correct") && item.at("correct").is_number() ? item.at("correct").get<double>() : 0.0;
  return static_cast<int>(std::clamp<double>(std::trunc(stored), 0.0, options > 0 ? double(options - 1) : 0.0));
}

ChoiceDraft choiceDraft(const Json &item) {
  ChoiceDraft draft;
  draft.question = textOf(item, "q");
  draft.options = padded(textsOf(item, "options"), kChoiceFields).mid(0, kChoiceFields);
  const double stored = has(item, "correct") && item.at("correct").is_number() ? item.at("correct").get<double>() : 0.0;
  draft.correct = static_cast<int>(std::clamp<double>(std::trunc(stored), 0.0, kChoiceFields - 1));
  return draft;
}

// The answer in words of a multiple-choice item: "c) went".
QString writtenAnswer(int option, const QString &text) {
  return answer_key::optionLetter(option) + QStringLiteral(") ") + text.trimmed();
}

Json withChoiceDraft(Json item, const ChoiceDraft &draft) {
  if (!item.is_object()) item = Json::object();
  QStringList options = padded(draft.options, kChoiceFields).mid(0, kChoiceFields);
  const QStringList stored = textsOf(item, "options");
  options += stored.mid(kChoiceFields);
  Json written = Json::array();
  for (const QString &o : options) written.push_back(json::toStd(o.trimmed()));
  item["q"] = json::toStd(draft.question.trimmed());
  item["options"] = written;
  const int correct = std::clamp(draft.correct, 0, kChoiceFields - 1);
  item["correct"] = correct;
  // An item that also names its answer in words must name the new one.
  if (has(item, "ans")) item["ans"] = json::toStd(writtenAnswer(correct, options.at(correct)));
  return item;
}

void setMcqCorrect(EditableExamState &exam, qint64 slot, int option) {
  if (!inRange(slot, exam.selectedMcqs.size())) return;
  Json &item = exam.selectedMcqs[slot];
  if (!inRange(option, listOf(item, "options").size())) return;
  // A tap marks the right option: the question, its options and the other keys stay as stored,
  // but an answer in words is what the answer key prints, so it names the new option.
  item["correct"] = option;
  if (has(item, "ans")) item["ans"] = json::toStd(writtenAnswer(option, textsOf(item, "options").at(option)));
}

void editMcq(EditableExamState &exam, qint64 slot, const ChoiceDraft &draft) {
  if (inRange(slot, exam.selectedMcqs.size()))
    exam.selectedMcqs[slot] = withChoiceDraft(exam.selectedMcqs[slot], draft);
}

QList<int> multiSelectAnswers(const Json &item) {
  if (!has(item, "correctIndices") || !item.at("correctIndices").is_array()) return {0, 1};
  QList<int> out;
  for (const Json &v : item.at("correctIndices"))
    if (const std::optional<int> index = stored_number::wholePart(v, stored_number::anyWhole)) out << *index;
  return out;
}

void toggleMultiSelectAnswer(EditableExamState &exam, qint64 slot, int option) {
  if (!inRange(slot, exam.selectedMrqs.size())) return;
  QList<int> marked = multiSelectAnswers(exam.selectedMrqs[slot]);
  if (!marked.contains(option)) {
    if (marked.size() >= 2) marked.removeFirst();
    marked << option;
  } else if (marked.size() > 2) {
    marked.removeOne(option);
  }
  std::sort(marked.begin(), marked.end());
  Json indices = Json::array();
  for (int i : marked) indices.push_back(i);
  exam.selectedMrqs[slot]["correctIndices"] = indices;
}

// ---- Listening

ListeningMode listeningMode(const QString &gradeId) {
  if (gradeId == u"prep1") return ListeningMode::completion;
  if (gradeId == u"prep2") return ListeningMode::openQuestion;
  return ListeningMode::trueFalse;
}

int listeningSheetItems(ListeningMode mode) { return mode == ListeningMode::trueFalse ? 4 : 3; }

bool listeningAnswerIsTrue(const Json &item) { return !has(item, "ans") || textOf(item, "ans") == u"True"; }

void toggleListeningAnswer(EditableExamState &exam, qint64 item) {
  if (!inRange(item, exam.listeningQuestions.size())) return;
  Json &entry = exam.listeningQuestions[item];
  entry["ans"] = listeningAnswerIsTrue(entry) ? "False" : "True";
}

ListeningDraft listeningDraft(const EditableExamState &exam, int titleQuestion) {
  const ListeningMode mode = listeningMode(exam.unit.gradeId);
  ListeningDraft draft{exam.question(titleQuestion).title, exam.getListeningMaterialText(), {}};
  for (int i = 0; i < listeningSheetItems(mode); ++i) {
    const Json item = exam.listeningQuestions.value(i, Json::object());
    const QString fallback = mode == ListeningMode::trueFalse ? QStringLiteral("True") : QString();
    draft.items << QuestionAnswer{textOf(item, "q"), has(item, "ans") ? textOf(item, "ans") : fallback};
  }
  return draft;
}

void editListening(EditableExamState &exam, int titleQuestion, const ListeningDraft &draft) {
  const bool trueFalse = listeningMode(exam.unit.gradeId) == ListeningMode::trueFalse;
  if (titleQuestion >= 1 && titleQuestion <= kExamQuestionCount)
    exam.question(titleQuestion).title = draft.title.trimmed();
  exam.listeningScript = draft.script.trimmed();
  // The list becomes the sheet's rows, no more and no fewer.
  exam.listeningQuestions.clear();
  for (const QuestionAnswer &row : draft.items) {
    Json item = Json::object();
    writeQuestionAnswer(item, row);
    item["is_true_false"] = trueFalse ? "true" : "false";
    exam.listeningQuestions << item;
  }
}

void pickListeningGroup(EditableExamState &exam, qint64 index) { exam.selectListening(index); }

// ---- Box fill

BoxFillDraft boxFillDraft(const Json &boxFill) {
  return {fields(textsOf(boxFill, "box"), kBoxFillWords), textOf(boxFill, "text"),
          fields(textsOf(boxFill, "answers"), kBoxFillAnswers)};
}

void editBoxFill(EditableExamState &exam, const BoxFillDraft &draft) {
  Json &item = exam.selectedBoxFill;
  if (!item.is_object()) item = Json::object();
  item["box"] = filledTexts(fields(draft.words, kBoxFillWords));
  item["text"] = json::toStd(draft.text.trimmed());
  item["answers"] = filledTexts(fields(draft.answers, kBoxFillAnswers));
}

// ---- One-sentence items

void editBracket(EditableExamState &exam, qint64 slot, const QString &sentence, const QString &answer) {
  if (!inRange(slot, exam.selectedBracketItems.size())) return;
  exam.selectedBracketItems[slot] =
      Json{{"raw", json::toStd(formatInlineBracketPrompt(sentence.trimmed()))}, {"ans", json::toStd(answer.trimmed())}};
}

void editPunctuation(EditableExamState &exam, qint64 slot, const QString &sentence, const QString &answer) {
  if (!inRange(slot, exam.selectedPunctuationItems.size())) return;
  const std::string corrected = json::toStd(answer.trimmed());
  exam.selectedPunctuationItems[slot] =
      Json{{"raw", json::toStd(sentence.trimmed())}, {"ans", corrected}, {"corrected", corrected}};
}

void editRewrite(EditableExamState &exam, qint64 slot, const QString &sentence, const QString &answer) {
  QList<Json> &items = exam.selectedRewriteItems();
  if (!inRange(slot, items.size())) return;
  items[slot] = Json{{"raw", json::toStd(sentence.trimmed())}, {"ans", json::toStd(answer.trimmed())}};
}

QString punctuationAnswer(const Json &item) {
  return has(item, "corrected") ? textOf(item, "corrected") : textOf(item, "ans");
}

RewriteParts splitRewrite(const QString &raw) {
  static const QRegularExpression cue = text::ecmaRegex(QStringLiteral("\\(\\s*(?:Rewrite:\\s*)?([^)]+)\\)\\s*$"));
  const QRegularExpressionMatch match = cue.match(raw);
  if (!match.hasMatch()) return {raw, QString()};
  return {raw.left(match.capturedStart()).trimmed(), match.captured(1).trimmed()};
}

// ---- Writing topic

WritingDraft writingDraft(const EditableExamState &exam, int question) {
  const Json &topic = exam.selectedParagraph;
  return {headingTitle(exam, question), textOf(topic, "title"), QString::number(exam.writingLines),
          fields(textsOf(topic, "guiding"), kGuidingWords), textOf(topic, "sample")};
}

int writingLinesFromText(const QString &text) {
  bool ok = false;
  const int lines = text::latinDigits(text).trimmed().toInt(&ok);
  return std::clamp(ok ? lines : 5, 3, 10);
}

void editWriting(EditableExamState &exam, int question, const WritingDraft &draft) {
  setHeadingTitle(exam, question, draft.instruction.trimmed());
  exam.writingLines = writingLinesFromText(draft.lines);
  Json &topic = exam.selectedParagraph;
  if (!topic.is_object()) topic = Json::object();
  topic["title"] = json::toStd(draft.topic.trimmed());
  topic["guiding"] = filledTexts(fields(draft.guiding, kGuidingWords));
  topic["sample"] = json::toStd(draft.sample.trimmed());
}

// ---- Reading passage

PassageDraft passageDraft(const Json &passage, int choices, int open) {
  PassageDraft draft{textOf(passage, "title"), textOf(passage, "passage"), {}, {}};
  const QList<Json> mcqs = listOf(passage, "mcqs");
  for (int i = 0; i < choices; ++i) draft.choices << choiceDraft(mcqs.value(i, Json::object()));
  const QList<Json> questions = listOf(passage, "open");
  for (int i = 0; i < open; ++i) {
    const Json q = questions.value(i, Json::object());
    draft.open << QuestionAnswer{textOf(q, "q"), textOf(q, "ans")};
  }
  return draft;
}

void editPassage(EditableExamState &exam, const PassageDraft &draft) {
  const QString title = draft.title.trimmed();
  Json mcqs = Json::array();
  for (const ChoiceDraft &choice : draft.choices) {
    Json options = Json::array();
    for (const QString &option : padded(choice.options, kChoiceFields).mid(0, kChoiceFields))
      options.push_back(json::toStd(option.trimmed()));
    mcqs.push_back(Json{{"q", json::toStd(choice.question.trimmed())},
                        {"options", options},
                        {"correct", std::clamp(choice.correct, 0, kChoiceFields - 1)}});
  }
  Json open = Json::array();
  for (const QuestionAnswer &question : draft.open) {
    Json entry = Json::object();
    writeQuestionAnswer(entry, question);
    open.push_back(entry);
  }
  exam.selectedComprehension = Json{{"title", json::toStd(title.isEmpty() ? QStringLiteral("Reading Passage") : title)},
                                    {"passage", json::toStd(draft.passage.trimmed())},
                                    {"mcqs", mcqs},
                                    {"open", open}};
}

// ---- Dialogue

DialogueDraft dialogueDraft(const Json &dialogue) {
  // A dialogue may carry its lines as "script"; the paper prints that one when "text" is empty.
  const QString text = textOf(dialogue, "text").isEmpty() ? textOf(dialogue, "script") : textOf(dialogue, "text");
  return {text, textsOf(dialogue, "answers")};
}

void editDialogue(EditableExamState &exam, const DialogueDraft &draft) {
  Json &dialogue = exam.selectedDialogue;
  if (!dialogue.is_object()) dialogue = Json::object();
  dialogue["text"] = json::toStd(draft.text);
  Json answers = Json::array();
  for (const QString &a : draft.answers) answers.push_back(json::toStd(a.trimmed()));
  dialogue["answers"] = answers;
}

// ---- Story block

void editStoryChoice(EditableExamState &exam, qint64 index, const ChoiceDraft &draft) {
  if (!inRange(index, listOf(exam.selectedStory, "mcqs").size())) return;
  // The story's choice item is what its sheet shows: the question, four options and the right one.
  Json options = Json::array();
  for (const QString &option : fields(draft.options, kChoiceFields)) options.push_back(json::toStd(option.trimmed()));
  const Json item{{"q", json::toStd(draft.question.trimmed())},
                  {"options", options},
                  {"correct", std::clamp(draft.correct, 0, kChoiceFields - 1)}};
  changeListEntry(exam.selectedStory, "mcqs", index, [&](Json &mcq) { mcq = item; });
}

void editStoryOpen(EditableExamState &exam, qint64 index, const QuestionAnswer &edit) {
  if (!inRange(index, listOf(exam.selectedStory, "open").size())) return;
  changeListEntry(exam.selectedStory, "open", index, [&](Json &q) {
    q = Json::object();
    writeQuestionAnswer(q, edit);
  });
}

}  // namespace exam_edits
