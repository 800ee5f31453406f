#include "exam_document/exam_section_plan.h"

#include "exam_document/exam_answer_key_forms.h"
#include "exam_document/exam_blueprint.h"
#include "exam_document/exam_forms.h"
#include "exam_document/exam_paper_text_forms.h"

namespace {

using K = ExamSectionKind;
using E = SectionEditorKind;
using S = ExamSelection;
using A = SectionAccent;
using paper_text::TextLines;

PlannedEditorSection section(int question, E editor, const QString &label, A accent, QList<S> rerolls) {
  return {{question}, editor, label, accent, std::move(rerolls)};
}

QList<PlannedQuestion> numbered(std::initializer_list<K> kinds) {
  QList<PlannedQuestion> out;
  for (K kind : kinds) out << PlannedQuestion{static_cast<int>(out.size()) + 1, kind};
  return out;
}

// What the form prints of question `number`: `items` of its chosen items (a passage: choice
// questions) and `open` open questions.
void prints(QList<PlannedQuestion> &questions, int number, int items, int open = 0) {
  questions[number - 1].printedItems = items;
  questions[number - 1].printedOpenItems = open;
}

// The forms whose passage block prints under question 4's reading-text title.
void readingTitleOnFour(QList<PlannedQuestion> &questions) {
  questions[3].titleField = QuestionTitleField::readingTitle;
}

ExamSectionPlan fourthPrimary(const QString &gradeId) {
  // Grade ids outside the nine print the fourth primary form under other labels.
  const bool p4 = gradeId == u"p4";
  ExamSectionPlan plan;
  plan.questions =
      numbered({K::listening, K::choice, K::boxFill, K::readingPassage, K::brackets, K::punctuation, K::writing});
  readingTitleOnFour(plan.questions);
  prints(plan.questions, 4, 2, 3);
  prints(plan.questions, 5, 4);
  plan.editorSections = {
      section(1, E::listening, QStringLiteral(u"1. الاستماع ("), A::teal, {S::listening}),
      section(2, E::mcq, QStringLiteral(u"2. الاختياري ("), A::navy, {S::mcqs}),
      section(3, E::boxFill, QStringLiteral(u"3. الإكمال ("), A::skyBlue, {S::boxFill}),
      section(4, E::comprehension, QStringLiteral(u"4. القطعة ("), A::violet, {S::comprehension}),
      section(5, E::brackets, p4 ? QStringLiteral(u"5. تصحيح الأقواس (") : QStringLiteral(u"5. القواعد / Rewrite ("),
              A::orange, {S::brackets}),
      section(6, E::punctuation, p4 ? QStringLiteral(u"6. الترقيم (") : QStringLiteral(u"6. القصة المقررة ("), A::brown,
              {S::punctuation}),
      section(7, E::paragraph, QStringLiteral(u"7. البراجراف ("), A::red, {S::paragraph})};
  plan.unlistedEditor = E::mcq;
  plan.sizes = {6, 4, 2};
  plan.blocks = exam_forms::fourthPrimary;
  plan.writePaper = [](const EditableExamState &s, TextLines &out) { paper_text::writeGeneralPaper(s, false, out); };
  plan.writeKey = [](const EditableExamState &s, TextLines &out) { answer_key::writePrimaryKey(s, false, out); };
  return plan;
}

ExamSectionPlan upperPrimary() {
  ExamSectionPlan plan;
  plan.questions = numbered(
      {K::listening, K::choice, K::boxFill, K::readingPassage, K::brackets, K::reorder, K::punctuation, K::writing});
  readingTitleOnFour(plan.questions);
  prints(plan.questions, 4, 2, 3);
  prints(plan.questions, 5, 2);
  plan.editorSections = {
      section(1, E::listening, QStringLiteral(u"1. الاستماع T/F ("), A::teal, {S::listening}),
      section(2, E::mcq, QStringLiteral(u"2. الاختياري Vocab ("), A::navy, {S::mcqs}),
      section(3, E::boxFill, QStringLiteral(u"3. إكمال الصندوق Box Fill ("), A::skyBlue, {S::boxFill}),
      section(4, E::comprehension, QStringLiteral(u"4. قطعة الفهم Reading ("), A::violet, {S::comprehension}),
      section(5, E::brackets, QStringLiteral(u"5. تصحيح الأقواس Brackets ("), A::orange, {S::brackets}),
      section(6, E::reorder, QStringLiteral(u"6. إعادة الترتيب Reorder ("), A::indigo, {S::reorder}),
      section(7, E::punctuation, QStringLiteral(u"7. الترقيم Punctuation ("), A::brown, {S::punctuation}),
      section(8, E::paragraph, QStringLiteral(u"8. التعبير Writing ("), A::red, {S::paragraph})};
  plan.sizes = {4, 2, 2};
  plan.blocks = exam_forms::upperPrimary;
  plan.writePaper = [](const EditableExamState &s, TextLines &out) { paper_text::writeGeneralPaper(s, true, out); };
  plan.writeKey = [](const EditableExamState &s, TextLines &out) { answer_key::writePrimaryKey(s, true, out); };
  return plan;
}

ExamSectionPlan preparatoryPair(const QString &gradeId) {
  ExamSectionPlan plan;
  plan.questions = numbered(
      {K::listening, K::choice, K::boxFill, K::readingPassage, K::storyQuestions, K::rewrite, K::dialogue, K::writing});
  plan.questions[4].titleNamesSetBook = true;
  readingTitleOnFour(plan.questions);
  prints(plan.questions, 4, 2, 4);
  prints(plan.questions, 5, 3);
  prints(plan.questions, 6, 4);
  plan.editorSections = {
      section(1, E::listening,
              gradeId == u"prep1" ? QStringLiteral(u"1. الاستماع (إكمال) (") : QStringLiteral(u"1. الاستماع (أسئلة) ("),
              A::teal, {S::listening}),
      section(2, E::mcq, QStringLiteral(u"2. الاختياري Vocab ("), A::navy, {S::mcqs}),
      section(3, E::boxFill, QStringLiteral(u"3. إكمال الصندوق Box Fill ("), A::skyBlue, {S::boxFill}),
      section(4, E::comprehension, QStringLiteral(u"4. قطعة الفهم Reading ("), A::violet, {S::comprehension}),
      section(5, E::story, QStringLiteral(u"5. القصة Story ("), A::brown, {S::punctuation}),
      section(6, E::rewrite, QStringLiteral(u"6. إعادة الصياغة Rewrite ("), A::orange, {S::rewrite}),
      section(7, E::dialogue, QStringLiteral(u"7. المحادثة Dialogue ("), A::teal, {S::dialogue}),
      section(8, E::paragraph, QStringLiteral(u"8. التعبير Writing ("), A::red, {S::paragraph})};
  plan.sizes = {4, 4, 3};
  plan.punctuationListKind = K::storyQuestions;
  plan.blocks = exam_forms::preparatoryPair;
  plan.writePaper = paper_text::writePreparatoryPairPaper;
  plan.writeKey = answer_key::writePreparatoryPairKey;
  return plan;
}

ExamSectionPlan thirdPreparatory() {
  ExamSectionPlan plan;
  plan.questions =
      numbered({K::choice, K::readingPassage, K::storyQuestions, K::rewrite, K::brackets, K::dialogue, K::writing});
  plan.questions[3].titleField = QuestionTitleField::ownAndRewriteTitle;
  prints(plan.questions, 2, 2, 4);
  prints(plan.questions, 4, 3);
  prints(plan.questions, 5, 3);
  plan.editorSections = {
      section(1, E::mcq, QStringLiteral(u"1. الاختياري MCQs ("), A::navy, {S::mcqs}),
      section(2, E::comprehension, QStringLiteral(u"2. قطعة الفهم Reading ("), A::violet, {S::comprehension}),
      section(3, E::story, QStringLiteral(u"3. القصة Story ("), A::brown, {S::prep3Story}),
      section(4, E::rewrite, QStringLiteral(u"4. إعادة الصياغة Rewrite ("), A::orange, {S::rewrite}),
      section(5, E::brackets, QStringLiteral(u"5. تصحيح الأقواس Brackets ("), A::deepAmber, {S::brackets}),
      section(6, E::dialogue, QStringLiteral(u"6. المحادثة Dialogue ("), A::teal, {S::dialogue}),
      section(7, E::paragraph, QStringLiteral(u"7. التعبير والإيميل Writing ("), A::red, {S::paragraph})};
  // The rewrite and bracket items come from the preparatory blocks; the punctuation list is
  // left as it was by the reset and refilled by the model letters.
  plan.sizes = {5, 0, 2};
  plan.punctuationListKind = K::notPrinted;
  plan.blocks = exam_forms::thirdPreparatory;
  plan.writePaper = paper_text::writeThirdPreparatoryPaper;
  plan.writeKey = answer_key::writeThirdPreparatoryKey;
  return plan;
}

ExamSectionPlan secondaryPair() {
  ExamSectionPlan plan;
  plan.questions = numbered(
      {K::multiSelect, K::choice, K::readingPassage, K::translation, K::storyQuestions, K::rewrite, K::writing});
  prints(plan.questions, 3, 7, 0);
  prints(plan.questions, 5, 3);
  prints(plan.questions, 6, 3);
  plan.editorSections = {
      PlannedEditorSection{{1, 2},
                           E::secondaryMultiSelectAndMcq,
                           QStringLiteral(u"1. الاختياري MRQ & MCQ ("),
                           A::navy,
                           {S::mrqs, S::mcqs}},
      section(3, E::comprehension, QStringLiteral(u"2. قطعة الفهم Reading ("), A::violet, {S::comprehension}),
      section(4, E::secondaryTranslation, QStringLiteral(u"3. الترجمة التحريرية ("), A::teal, {S::translations}),
      section(5, E::story, QStringLiteral(u"4. الرواية Novel ("), A::brown, {S::punctuation}),
      section(6, E::rewrite, QStringLiteral(u"5. إعادة الصياغة Rewrite ("), A::orange, {S::rewrite}),
      section(7, E::paragraph, QStringLiteral(u"6. المقال Essay ("), A::red, {S::paragraph})};
  plan.sizes = {0, 3, 3};
  plan.punctuationListKind = K::storyQuestions;
  plan.blocks = exam_forms::secondaryPair;
  plan.writePaper = paper_text::writeSecondaryPairPaper;
  plan.writeKey = answer_key::writeSecondaryPairKey;
  return plan;
}

ExamSectionPlan thirdSecondary() {
  ExamSectionPlan plan;
  plan.questions = numbered({K::choice, K::readingPassage, K::choice, K::translation, K::storyQuestions, K::writing});
  prints(plan.questions, 2, 4, 4);
  prints(plan.questions, 5, 3);
  // The translation question prints built-in sentences; its section re-rolls the MCQs.
  plan.editorSections = {
      section(1, E::mcq, QStringLiteral(u"1. الاختياري العام Vocab ("), A::navy, {S::mcqs}),
      section(2, E::comprehension, QStringLiteral(u"2. قطعة الفهم Reading ("), A::violet, {S::comprehension}),
      section(3, E::mcq, QStringLiteral(u"3. الأسئلة المتقدمة Advanced ("), A::skyBlue, {S::mcqs}),
      section(4, E::mcq, QStringLiteral(u"4. الترجمة Translation ("), A::teal, {S::mcqs}),
      section(5, E::story, QStringLiteral(u"5. القصة Monte Cristo ("), A::brown, {S::punctuation}),
      section(6, E::paragraph, QStringLiteral(u"6. المقال Essay ("), A::red, {S::paragraph})};
  plan.sizes = {24, 4, 2};
  // The punctuation list carries the novel questions, which the story section edits and swaps.
  plan.punctuationListKind = K::storyQuestions;
  plan.blocks = exam_forms::thirdSecondary;
  plan.writePaper = paper_text::writeThirdSecondaryPaper;
  plan.writeKey = answer_key::writeThirdSecondaryKey;
  return plan;
}

ExamSectionPlan familyPlan(ExamGradeFamily family, const QString &gradeId) {
  switch (family) {
    case ExamGradeFamily::secondaryPair:
      return secondaryPair();
    case ExamGradeFamily::thirdSecondary:
      return thirdSecondary();
    case ExamGradeFamily::thirdPreparatory:
      return thirdPreparatory();
    case ExamGradeFamily::preparatoryPair:
      return preparatoryPair(gradeId);
    case ExamGradeFamily::upperPrimary:
      return upperPrimary();
    case ExamGradeFamily::other:
      break;
  }
  return fourthPrimary(gradeId);
}

// The advanced (language-school) form of any grade: its own questions, sections, blocks and
// key; the plain student paper and the selection sizes stay those of the grade's family.
ExamSectionPlan advancedLevel(ExamGradeFamily family, const QString &gradeId) {
  const bool secondary = family == ExamGradeFamily::secondaryPair || family == ExamGradeFamily::thirdSecondary;
  ExamSectionPlan plan = familyPlan(family, gradeId);
  plan.questions =
      secondary ? numbered({K::dialogue, K::choice, K::rewrite, K::readingPassage, K::storyQuestions, K::translation,
                            K::writing})
                : numbered({K::dialogue, K::choice, K::rewrite, K::readingPassage, K::storyQuestions, K::writing});
  // The preparatory pair names its set book in question 5 at either level.
  plan.questions[4].titleNamesSetBook = family == ExamGradeFamily::preparatoryPair;
  prints(plan.questions, 3, 5);
  prints(plan.questions, 4, 3, 3);
  prints(plan.questions, 5, 3);
  plan.editorSections = {
      section(1, E::dialogue, QStringLiteral(u"1. المحادثة Dialogue ("), A::teal, {S::dialogue}),
      section(2, E::mcq, QStringLiteral(u"2. الاختياري 10 MCQ ("), A::navy, {S::mcqs}),
      section(3, E::rewrite, QStringLiteral(u"3. إعادة الصياغة 5 Rewrite ("), A::orange, {S::rewrite}),
      section(4, E::comprehension, QStringLiteral(u"4. قطعة الفهم Reading ("), A::violet, {S::comprehension}),
      // The third preparatory story block moves first; the other grades have none to move.
      section(5, E::story, QStringLiteral(u"5. القصة والأدب Literature ("), A::brown, {S::prep3Story, S::punctuation})};
  if (secondary) {
    plan.editorSections << section(6, E::secondaryTranslation, QStringLiteral(u"6. الترجمة Translation ("), A::skyBlue,
                                   {S::translations})
                        << section(7, E::paragraph, QStringLiteral(u"7. المقال Essay ("), A::red, {S::paragraph});
  } else {
    plan.editorSections << section(6, E::paragraph, QStringLiteral(u"6. التعبير Writing ("), A::red, {S::paragraph});
    // Index 7 still opens the writing editor and re-rolls the topic, though the list ends at 6.
    PlannedEditorSection seventh = section(6, E::paragraph, QString(), A::red, {S::paragraph});
    seventh.listed = false;
    plan.editorSections << seventh;
  }
  plan.unlistedEditor = E::header;
  plan.blocks = exam_forms::advancedLevel;
  plan.writeKey = answer_key::writeAdvancedKey;
  return plan;
}

}  // namespace

ExamQuestionHeadings initialQuestionHeadings() {
  return {{{QStringLiteral("1. Listen and write (T) True or (F) False:"), 4},
           {QStringLiteral("2. Choose the correct answer from a, b, c or d:"), 6},
           {QStringLiteral("3. Read and complete the text with words from the box:"), 5},
           {QStringLiteral("4. Choose the correct answer from a, b, c or d:"), 6},
           {QStringLiteral("5. Write the correct form of the word(s) between brackets:"), 4},
           {QStringLiteral("6. Punctuate the following sentences:"), 1},
           {QStringLiteral("7. Write a paragraph of SIXTY (60) words using the guiding elements:"), 4},
           {QStringLiteral("8. Write a text of NINETY (90) words on the following topic:"), 4}}};
}

ExamSectionKind ExamSectionPlan::kindOf(int number) const {
  for (const PlannedQuestion &q : questions)
    if (q.number == number) return q.kind;
  return ExamSectionKind::notPrinted;
}

const PlannedEditorSection *ExamSectionPlan::editorSection(int idx) const & {
  if (idx < 1 || idx > editorSections.size()) return nullptr;
  return &editorSections.at(idx - 1);
}

const PlannedQuestion *ExamSectionPlan::question(int number) const & {
  for (const PlannedQuestion &q : questions)
    if (q.number == number) return &q;
  return nullptr;
}

int ExamSectionPlan::questionOf(const PlannedEditorSection &section, ExamSectionKind kind) const {
  for (int number : section.questions)
    if (kindOf(number) == kind) return number;
  return section.questions.isEmpty() ? 0 : section.questions.first();
}

int ExamSectionPlan::firstQuestionOf(ExamSectionKind kind) const {
  for (const PlannedQuestion &q : questions)
    if (q.kind == kind) return q.number;
  return 0;
}

ExamQuestionHeadings ExamSectionPlan::defaultHeadings(const ExamBlueprint &blueprint, ExamQuestionHeadings current,
                                                      const QString &gradeId, int unitNumber) const {
  for (ExamQuestionHeading &heading : current) heading.marks = 0;
  for (const QuestionBlueprint &q : blueprint.questions) {
    if (q.number < 1 || q.number > kExamQuestionCount) continue;
    ExamQuestionHeading &heading = current[q.number - 1];
    heading.marks = q.marks;
    bool namesSetBook = false;
    for (const PlannedQuestion &planned : questions)
      namesSetBook = namesSetBook || (planned.number == q.number && planned.titleNamesSetBook);
    const QString setBook = namesSetBook ? preparatorySetBook(gradeId, unitNumber) : QString();
    heading.title = setBook.isEmpty()
                        ? q.title
                        : QString::number(q.number) + QStringLiteral(". Story (") + setBook + QStringLiteral("):");
  }
  return current;
}

ExamSectionPlan examSectionPlan(const QString &gradeId, bool advancedLevel) {
  const ExamGradeFamily family = examGradeFamily(gradeId);
  return advancedLevel ? ::advancedLevel(family, gradeId) : familyPlan(family, gradeId);
}

QString preparatorySetBook(const QString &gradeId, int unitNumber) {
  const bool secondHalf = unitNumber > 3;
  if (gradeId == u"prep1") return secondHalf ? QStringLiteral("The Dream Team") : QStringLiteral("The Magic Classroom");
  if (gradeId == u"prep2")
    return secondHalf ? QStringLiteral("The Adventure of the Hidden Island") : QStringLiteral("The Little Inventor");
  return {};
}
