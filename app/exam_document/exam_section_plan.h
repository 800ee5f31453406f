// The section plan of every exam form: for each grade family (and the advanced level) which
// question asks for which kind of item, where its title and marks come from, how the
// generator's editor sections group the questions, which editor edits each section and what
// "swap this question" re-rolls. The state, the forms, the plain texts, the swaps and the
// generator's section list all read this one table instead of switching on question numbers.
#pragma once
#include <QList>
#include <QString>
#include <array>

#include "exam_document/exam_grade_family.h"

class EditableExamState;
struct ExamBlockItem;
struct ExamBlueprint;
namespace paper_text {
class TextLines;
}

// What a question asks the pupil to do, and so the kind of item it may print.
enum class ExamSectionKind {
  listening,       // true/false statements or short answers on the listening text
  choice,          // one right option of four
  multiSelect,     // two right options of five
  boxFill,         // a text with gaps and a box of words
  readingPassage,  // a passage with its choice and open questions
  brackets,        // the correct form of the word between brackets
  reorder,         // jumbled words to put in order
  punctuation,     // a sentence to punctuate
  storyQuestions,  // questions on the set book (story, novel or literature)
  rewrite,         // a sentence to rewrite with the given word
  dialogue,        // a dialogue with gaps
  translation,     // sentences to translate
  writing,         // a topic to write about
  notPrinted,      // a question the blueprint lists but this form does not print
};

// The editor that the generator opens for a section.
enum class SectionEditorKind {
  header,
  listening,
  mcq,
  secondaryMultiSelectAndMcq,
  boxFill,
  comprehension,
  brackets,
  punctuation,
  reorder,
  paragraph,
  story,
  rewrite,
  dialogue,
  secondaryTranslation,
};

// One selection of the exam that a section re-rolls.
enum class ExamSelection {
  listening,
  mcqs,
  mrqs,
  boxFill,
  comprehension,
  brackets,
  rewrite,
  reorder,
  punctuation,
  translations,
  dialogue,
  prep3Story,
  paragraph,
};

// The colour role of a section's tab and card; the generator maps each to the theme.
enum class SectionAccent { navy, violet, orange, skyBlue, red, teal, brown, indigo, deepAmber };

// The title and marks of one printed question.
struct ExamQuestionHeading {
  QString title;
  int marks = 0;
  bool operator==(const ExamQuestionHeading &) const = default;
};

constexpr int kExamQuestionCount = 8;
using ExamQuestionHeadings = std::array<ExamQuestionHeading, kExamQuestionCount>;

// The headings a new exam starts from; the grade's blueprint then replaces those it lists, and
// a question it does not list keeps its title with 0 marks.
ExamQuestionHeadings initialQuestionHeadings();

// Which of the exam's title fields the paper prints above a question, and so which one its
// editor's header sheet edits.
enum class QuestionTitleField {
  own,                 // the question's own title
  readingTitle,        // question 4's reading-text title (the passage block of the forms that split it)
  ownAndRewriteTitle,  // the own title, kept equal to question 4's rewrite title
};

// One question of the paper, numbered from 1. Its default title and marks are those of the
// blueprint's question with the same number, except where the title names the set book.
struct PlannedQuestion {
  int number = 0;
  ExamSectionKind kind = ExamSectionKind::notPrinted;
  // The title is "<n>. Story (<set book of the unit>):" whatever the blueprint says.
  bool titleNamesSetBook = false;
  QuestionTitleField titleField = QuestionTitleField::own;
  // How many of the chosen items the paper prints, where it may print fewer than are chosen
  // (0: every one): a reading passage's choice and open questions, the sentences of a bracket,
  // rewrite or story question. The editors show and edit that many.
  int printedItems = 0;
  int printedOpenItems = 0;
};

// One entry of the generator's section list after the header entry (its idx is its position + 1).
struct PlannedEditorSection {
  QList<int> questions;  // the printed questions it edits; its label shows their marks summed
  SectionEditorKind editor = SectionEditorKind::header;
  QString labelPrefix;  // the tab label before the marks
  SectionAccent accent = SectionAccent::navy;
  QList<ExamSelection> rerolls;  // what "swap this question" re-rolls, in this order
  // Shown in the section list; an unlisted entry only keeps its index's editor and swap.
  bool listed = true;
};

// How many items the default selection and the model letters take for the normal forms.
struct PlannedSelectionSizes {
  int mcqs = 0;         // 0: the secondary pair's balanced twelve
  int brackets = 0;     // also the rewrite items where the two share one list
  int punctuation = 0;  // the punctuation list, which carries the story questions where it asks them
};

struct ExamSectionPlan {
  QList<PlannedQuestion> questions;  // in paper order
  QList<PlannedEditorSection> editorSections;
  // The editor of an index that no entry has.
  SectionEditorKind unlistedEditor = SectionEditorKind::header;
  PlannedSelectionSizes sizes;
  // What the punctuation list of the exam serves: punctuation items, the story questions, or
  // nothing the paper prints (notPrinted).
  ExamSectionKind punctuationListKind = ExamSectionKind::punctuation;
  // The printed blocks, the plain student paper and the answer key of the form.
  QList<ExamBlockItem> (*blocks)(const EditableExamState &) = nullptr;
  void (*writePaper)(const EditableExamState &, paper_text::TextLines &) = nullptr;
  void (*writeKey)(const EditableExamState &, paper_text::TextLines &) = nullptr;

  // The kind of question `number`; notPrinted for a number the paper lacks.
  ExamSectionKind kindOf(int number) const;
  // The default headings: `current` with every question numbered 1 to 8 that the blueprint
  // lists taking its title and marks, the others keeping their title with 0 marks.
  ExamQuestionHeadings defaultHeadings(const ExamBlueprint &blueprint, ExamQuestionHeadings current,
                                       const QString &gradeId, int unitNumber) const;
  // Editor section `idx` (1 is the first after the header entry, listed or not), or none.
  // Both point into this plan, so a plan that dies at the end of the statement (the one
  // EditableExamState::sectionPlan() returns) may not be asked: keep the plan in a variable.
  const PlannedEditorSection *editorSection(int idx) const &;
  const PlannedEditorSection *editorSection(int idx) const && = delete;
  // Question `number`, or none.
  const PlannedQuestion *question(int number) const &;
  const PlannedQuestion *question(int number) const && = delete;
  // The question of a section that asks for `kind`; the section's first question when none does.
  int questionOf(const PlannedEditorSection &section, ExamSectionKind kind) const;
  // The first question of the paper that asks for `kind`, or 0.
  int firstQuestionOf(ExamSectionKind kind) const;
};

// The plan of the exam form that a grade id (compared exactly) and level take.
ExamSectionPlan examSectionPlan(const QString &gradeId, bool advancedLevel);

// The set book of the first and second preparatory grades for a unit: the second half of the
// term reads another story. Empty for other grades.
QString preparatorySetBook(const QString &gradeId, int unitNumber);
