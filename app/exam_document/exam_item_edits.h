// The hand edits of the exam generator's section editors, as operations on the exam: what an
// edit sheet shows of an item (its draft) and how saving the sheet writes it back. Texts are
// stored trimmed and nothing is validated. The sheets of a whole item or of fixed fields (the
// reading passage, a rewrite sentence, an open question or a choice on the story, box fill,
// listening, writing, bracket and punctuation) store exactly what they show; the multiple-choice
// and dialogue sheets keep what lies beyond their fields (words, answers and keys they do not
// show). Every operation is one change of the exam, so the paper never prints half an edit; an
// index out of range changes nothing.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

class EditableExamState;

namespace exam_edits {

// ---- Question titles and marks
// The title the paper prints above question `number` (its own title, or the slot the form
// prints instead); empty for a number outside 1 to 8.
QString headingTitle(const EditableExamState &exam, int number);
void setHeadingTitle(EditableExamState &exam, int number, const QString &title);
void setHeading(EditableExamState &exam, int number, const QString &title, int marks);
// The marks a header sheet stores: its text trimmed, read as a whole number (zero and negatives
// included); anything else keeps the current marks.
int marksFromText(const QString &text, int current);

// ---- Choice items {"q", "options", "correct"}
struct ChoiceDraft {
  QString question;
  QStringList options;  // the four the sheet shows
  int correct = 0;      // 0 to 3
  bool operator==(const ChoiceDraft &) const = default;
};
// The fields of the sheets that show a fixed number of them.
inline constexpr int kBoxFillWords = 5;
inline constexpr int kBoxFillAnswers = 4;
inline constexpr int kGuidingWords = 3;

// The right option of an item: "correct" (0 when missing) within its options (0 without any).
int rightOption(const Json &item);
// The four fields of a choice sheet: the first four options (blank ones added) and the right
// option within them.
ChoiceDraft choiceDraft(const Json &item);
// The item with the draft's question, four options and right option, trimmed; options beyond
// the fourth and every other key stay (an answer text follows the new right option).
Json withChoiceDraft(Json item, const ChoiceDraft &draft);
void setMcqCorrect(EditableExamState &exam, qint64 slot, int option);
void editMcq(EditableExamState &exam, qint64 slot, const ChoiceDraft &draft);
// The two right options of a multi-select item ("correctIndices", [0, 1] when missing), and a
// tap on option `option`: an unmarked option is marked and the lowest marked one unmarked
// once two are marked; a marked one is unmarked only while more than two are.
QList<int> multiSelectAnswers(const Json &item);
void toggleMultiSelectAnswer(EditableExamState &exam, qint64 slot, int option);

// ---- Listening
enum class ListeningMode { trueFalse, completion, openQuestion };
// prep1 completes sentences, prep2 answers questions, every other grade marks true or false.
ListeningMode listeningMode(const QString &gradeId);
int listeningSheetItems(ListeningMode mode);
// An item's answer counts as "True" when it is exactly "True" or missing.
bool listeningAnswerIsTrue(const Json &item);
void toggleListeningAnswer(EditableExamState &exam, qint64 item);
struct QuestionAnswer {
  QString question;
  QString answer;
  bool operator==(const QuestionAnswer &) const = default;
};
struct ListeningDraft {
  QString title;
  QString script;
  QList<QuestionAnswer> items;  // as many as the mode's sheet shows
};
// titleQuestion: the question whose title the sheet edits.
ListeningDraft listeningDraft(const EditableExamState &exam, int titleQuestion);
// The items become the draft's rows, each of exactly its sentence, answer and true/false flag.
void editListening(EditableExamState &exam, int titleQuestion, const ListeningDraft &draft);
// The group picked, the chosen one included, reloads its script and items from the pool; hand
// edits of them go.
void pickListeningGroup(EditableExamState &exam, qint64 index);

// ---- Box fill {"name", "box", "text", "answers"}
struct BoxFillDraft {
  QStringList words;  // the first five box words, blank ones added
  QString text;
  QStringList answers;  // the first four answers, blank ones added
};
BoxFillDraft boxFillDraft(const Json &boxFill);
// Empty fields are left out of the box and the answers; "name" stays.
void editBoxFill(EditableExamState &exam, const BoxFillDraft &draft);

// ---- One-sentence items
// Each replaces the item with the sheet's two texts; the bracket sentence in its printed form.
void editBracket(EditableExamState &exam, qint64 slot, const QString &sentence, const QString &answer);
// The answer goes into both "ans" and "corrected".
void editPunctuation(EditableExamState &exam, qint64 slot, const QString &sentence, const QString &answer);
// The rewrite item becomes exactly {"raw", "ans"}.
void editRewrite(EditableExamState &exam, qint64 slot, const QString &sentence, const QString &answer);
// A punctuation or story item's answer: "corrected", else "ans".
QString punctuationAnswer(const Json &item);
// A rewrite sentence split into the prompt and the cue in parentheses at its end (cue empty
// when there is none); a leading "Rewrite:" inside the parentheses is not part of the cue.
struct RewriteParts {
  QString prompt;
  QString cue;
};
RewriteParts splitRewrite(const QString &raw);

// ---- Writing topic {"title", "guiding", "sample"} and its question
struct WritingDraft {
  QString instruction;
  QString topic;
  QString lines;
  QStringList guiding;  // the first three guiding words, blank ones added
  QString sample;
};
WritingDraft writingDraft(const EditableExamState &exam, int question);
// Lines text as a whole number, 5 when it is none, kept within 3 to 10.
int writingLinesFromText(const QString &text);
// Lines text as in writingLinesFromText; the first three guiding fields, empty ones left out;
// the topic's index and other keys stay.
void editWriting(EditableExamState &exam, int question, const WritingDraft &draft);

// ---- Reading passage {"title", "passage", "mcqs", "open"}
struct PassageDraft {
  QString title;
  QString passage;
  QList<ChoiceDraft> choices;
  QList<QuestionAnswer> open;
};
// The first `choices` choice questions and `open` open questions (blank ones where the
// passage has fewer).
PassageDraft passageDraft(const Json &passage, int choices, int open);
// The passage becomes exactly what the sheet shows: its title ("Reading Passage" when blank),
// its text, the draft's choice questions with four options each and its open questions.
void editPassage(EditableExamState &exam, const PassageDraft &draft);

// ---- Dialogue {"title", "text", "answers"}
struct DialogueDraft {
  QString text;
  QStringList answers;  // one per answer the dialogue has
};
DialogueDraft dialogueDraft(const Json &dialogue);
// The text is stored as typed (line breaks and all); each answer trimmed.
void editDialogue(EditableExamState &exam, const DialogueDraft &draft);

// ---- The third preparatory story block {"mcqs", "open"}
// The choice item becomes exactly {"q", "options", "correct"}: the question, the four options
// and the right option, trimmed.
void editStoryChoice(EditableExamState &exam, qint64 index, const ChoiceDraft &draft);
// The open question becomes exactly {"q", "ans"}.
void editStoryOpen(EditableExamState &exam, qint64 index, const QuestionAnswer &edit);

}  // namespace exam_edits
