/*
 * Checks how an exam answer written by an AI as JSON is judged and turned into an editable exam.
 * Items are first judged one by one, screening drops the flawed ones and counts them by flaw, and
 * the shape check decides whether the rest is enough for a grade. Applying the answer then builds
 * a new exam from it and from the teacher's current exam, which fills the gaps. The application
 * tests skip screening and the shape check, so they show what applying does by itself with partial
 * or wrongly typed answers.
 */
#include <gtest/gtest.h>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_ai/ai_exam_items.h"
#include "exam_ai/ai_exam_shape.h"
#include "exam_ai/gemini_exam_service.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_document_content.h"
#include "exam_document/exam_item_normalizers.h"
#include "platform/core/arabic_count.h"
#include "support/ai_exam_answer.h"

#include <functional>

namespace {

// Builds the exam the teacher has open, on unit 1 of the grade. The bank must have that unit,
// since the result of findUnit is dereferenced unchecked. The school, phone, footer and font scale
// are set so that a test can see whether a new exam carries them over.
EditableExamState examOf(const char *grade, bool advanced = false) {
  EditableExamState::Options options;
  options.isAdvancedLevel = advanced;
  options.schoolName = QStringLiteral("Nile School");
  options.teacherPhone = QStringLiteral("0100");
  options.footerMessage = QStringLiteral("Good luck");
  options.fontScale = 1.1;
  return EditableExamState(QStringLiteral(u"أ. سلمى"),
                           *ComprehensiveCurriculumBank::findUnit(QString::fromLatin1(grade), 1), options);
}

// Neither screening nor the shape check runs here, so the answer reaches the exam exactly as the
// test wrote it.
EditableExamState applyAnswer(const Json &answer, const EditableExamState &current) {
  return GeminiExamService::applyAiExamToState(answer, current, QStringLiteral(u"الصف"));
}

// Takes one field from each item, in order, so that a test can compare which items were chosen
// without spelling out whole objects.
QStringList texts(const QList<Json> &items, const char *key) {
  QStringList out;
  for (const Json &item : items) out << exam_items::textOf(item, key);
  return out;
}

// Makes an answer with this one part only, its items numbered from 1. The other parts are missing,
// so the exam falls back on its own material for them.
Json withList(const char *key, int count, const std::function<Json(int)> &item) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i) list.push_back(item(i));
  return Json{{key, list}};
}

// The key is a position counted from 0, so 1 means "b".
Json mcq(int i) { return Json{{"q", "Q" + std::to_string(i)}, {"options", {"a", "b", "c", "d"}}, {"correct", 1}}; }
// The number in the text tells which items were taken and in what order.
Json raw(int i) { return Json{{"raw", "R" + std::to_string(i)}, {"ans", "A" + std::to_string(i)}}; }

// A choice item is taken only whole: four distinct options and a key that is one of them, by its
// position or its text; never padded with made-up options or keyed to the last one.
TEST(AiExamApplication, AChoiceItemIsTakenOnlyWhole) {
  // An empty expected value means the item is refused, and only then is the flaw compared.
  struct Case {
    const char *name;
    Json item;
    std::optional<Json> expected;
    AiItemFlaw flaw = AiItemFlaw::incomplete;
  };
  const Json four = {"w", "x", "y", "z"};
  // An accepted item comes out in one form: q, four options, the key as a position, and the tag if
  // there is one. "Y. " matches "y" because case, the full stop and outer spaces are ignored,
  // giving 2; "a" and "A." are alike for the same reason. Five options are cut to four before the
  // key is judged, so position 3 stands but the text "e" is no longer an option. The text "2" is
  // compared with the options' texts and not read as a position.
  const Case cases[] = {
      {"the answer's text in the answer form", Json{{"q", "Pick"}, {"options", four}, {"ans", "Y. "}},
       Json{{"q", "Pick"}, {"options", four}, {"correct", 2}}},
      {"the first four of five, the key among them",
       Json{{"q", "Big"}, {"options", {"a", "b", "c", "d", "e"}}, {"correct", 3}, {"tag", "grammar"}, {"focus", "x"}},
       Json{{"q", "Big"}, {"options", {"a", "b", "c", "d"}}, {"correct", 3}, {"tag", "grammar"}}},
      {"a position past the four", Json{{"q", "Big"}, {"options", four}, {"correct", 7}}, std::nullopt,
       AiItemFlaw::keyNotAnOption},
      {"a negative position", Json{{"q", "Big"}, {"options", four}, {"correct", -2}}, std::nullopt,
       AiItemFlaw::keyNotAnOption},
      {"an answer among none of the four", Json{{"q", "Q"}, {"options", four}, {"ans", "none of them"}}, std::nullopt,
       AiItemFlaw::keyNotAnOption},
      {"the fifth option's text", Json{{"q", "Q"}, {"options", {"a", "b", "c", "d", "e"}}, {"ans", "e"}}, std::nullopt,
       AiItemFlaw::keyNotAnOption},
      {"a position written as text", Json{{"q", "Q"}, {"options", four}, {"correct", "2"}}, std::nullopt,
       AiItemFlaw::keyNotAnOption},
      {"two options", Json{{"q", "Pick"}, {"options", {"x", "y"}}, {"ans", "y"}}, std::nullopt,
       AiItemFlaw::tooFewOptions},
      {"no options", Json{{"q", "Pick"}, {"correct", 0}}, std::nullopt, AiItemFlaw::tooFewOptions},
      {"options alike", Json{{"q", "Pick"}, {"options", {"a", "A.", "b", "c"}}, {"correct", 0}}, std::nullopt,
       AiItemFlaw::repeatedOption},
      {"a blank option", Json{{"q", "Pick"}, {"options", {"a", " ", "b", "c"}}, {"correct", 0}}, std::nullopt,
       AiItemFlaw::incomplete},
      {"options not a list", Json{{"q", "Pick"}, {"options", "not a list"}, {"correct", 0}}, std::nullopt,
       AiItemFlaw::notText},
      {"a number for the question", Json{{"q", 12}, {"options", four}, {"correct", 0}}, std::nullopt,
       AiItemFlaw::notText},
      {"a number among the options", Json{{"q", "Q"}, {"options", {"a", 2, "b", "c"}}, {"correct", 0}}, std::nullopt,
       AiItemFlaw::notText},
      {"no question", Json{{"options", four}, {"correct", 0}}, std::nullopt, AiItemFlaw::incomplete},
  };
  for (const Case &c : cases) {
    AiItemFlaw flaw = AiItemFlaw::incomplete;
    EXPECT_EQ(ai_exam_items::choiceItem(c.item, &flaw), c.expected) << c.name;
    if (!c.expected) EXPECT_EQ(flaw, c.flaw) << c.name;
    // Both entry points must give the same item or the same refusal, or an item could pass one and
    // be changed by the other.
    EXPECT_EQ(GeminiExamService::normalizeMcq(c.item), c.expected) << c.name;
  }
}

// Screening leaves out every item the paper cannot print as the AI wrote it, says how many and
// why, and the shape check then judges what is left.
TEST(AiExamApplication, ScreeningLeavesOutWhatIsNotWholeAndTheShapeCheckSeesIt) {
  struct Case {
    const char *name;
    std::function<void(Json &)> spoil;
    AiItemFlaw flaw;
    std::optional<QString> named;  // the part the shape check then names for p6, if any
  };
  // Whether the shape check complains depends on what is left. The complete answer holds 24 choice
  // items and a p6 paper takes four, so losing one does no harm. The box is a single part, so one
  // wrong answer word costs all of it and the check names it.
  const Case cases[] = {
      {"a choice keyed past its options", [](Json &a) { a["q2_mcqs"][0]["correct"] = 7; }, AiItemFlaw::keyNotAnOption,
       std::nullopt},
      {"a passage question with options alike",
       [](Json &a) {
         a["q5_comprehension"]["mcqs"][0]["options"] = {"a", "a", "b", "c"};
       },
       AiItemFlaw::repeatedOption, std::nullopt},
      {"a listening answer that is a number", [](Json &a) { a["q1_listening"][0]["ans"] = 1; }, AiItemFlaw::notText,
       std::nullopt},
      {"a bracket without its answer", [](Json &a) { a["q4_brackets"][0]["ans"] = " "; }, AiItemFlaw::incomplete,
       std::nullopt},
      {"a box answer that is not a box word", [](Json &a) { a["q3_boxFill"]["answers"][0] = "comet"; },
       AiItemFlaw::keyNotAnOption, QStringLiteral(u"قطعة الإكمال")},
      {"a box without answers", [](Json &a) { a["q3_boxFill"].erase("answers"); }, AiItemFlaw::keyNotAnOption,
       QStringLiteral(u"قطعة الإكمال")},
      {"two-answer keys outside the options",
       [](Json &a) {
         // Position 1 exists but 9 does not, and both keys must be options.
         a["q1_mrqs"][0]["correctIndices"] = {1, 9};
       },
       AiItemFlaw::keyNotAnOption, std::nullopt},
      {"the same key twice",
       [](Json &a) {
         // Both positions exist, but a question with two answers needs two different ones.
         a["q1_mrqs"][0]["correctIndices"] = {1, 1};
       },
       AiItemFlaw::keyNotAnOption, std::nullopt},
      {"a punctuation answer that is an object",
       [](Json &a) {
         a["q6_punctuation"][0]["ans"] = {{"x", 1}};
       },
       AiItemFlaw::notText, std::nullopt},
  };
  for (const Case &c : cases) {
    // Each case spoils its own fresh answer, so no damage carries over to the next.
    Json answer = completeAiExamAnswer();
    c.spoil(answer);
    const ScreenedAiExam screened = ai_exam_items::screened(answer);
    // The total and the count for the expected flaw are both 1, so nothing else was dropped and
    // the one item was dropped for the right reason.
    EXPECT_EQ(screened.leftOut.count(), 1) << c.name;
    EXPECT_EQ(screened.leftOut.count(c.flaw), 1) << c.name;
    const std::optional<QString> problem = ai_exam_shape::problemWith(screened.answer, QStringLiteral("p6"));
    if (c.named) {
      ASSERT_TRUE(problem) << c.name;
      EXPECT_TRUE(problem->contains(*c.named)) << c.name;
    } else {
      EXPECT_EQ(problem, std::nullopt) << c.name;
    }
  }
  // The unspoiled answer loses nothing, which proves that the counts above come from the damage
  // alone.
  EXPECT_TRUE(ai_exam_items::screened(completeAiExamAnswer()).leftOut.isEmpty());

  // Six choice items of a p4 paper, one keyed past its options: the paper is short of its six.
  Json answer = completeAiExamAnswer();
  answer["q2_mcqs"] = withList("q2_mcqs", 6, mcq)["q2_mcqs"];
  // Valid positions are 0 to 3, so the sixth item is dropped and five remain. The p4 paper takes
  // six, so here the loss of one item does reach the shape check.
  answer["q2_mcqs"][5]["correct"] = 4;
  const ScreenedAiExam screened = ai_exam_items::screened(answer);
  EXPECT_EQ(screened.leftOut.sentence(arabic_nouns::item),
            QStringLiteral(u"تُرك فقرة واحدة من رد الذكاء الاصطناعي لأن الإجابة ليست بين الخيارات."));
  const std::optional<QString> problem = ai_exam_shape::problemWith(screened.answer, QStringLiteral("p4"));
  ASSERT_TRUE(problem);
  EXPECT_TRUE(problem->contains(QStringLiteral(u"أسئلة الاختيار من متعدد")));
}

TEST(AiExamApplication, CutsEachPartToTheGradesCounts) {
  // The answer has five listening statements and a prep1 paper prints three. Only the paper's
  // selection is cut; the new unit keeps the rest for later use.
  const EditableExamState prep1 = applyAnswer(completeAiExamAnswer(), examOf("prep1"));
  EXPECT_EQ(prep1.listeningQuestions.size(), 3);
  EXPECT_EQ(prep1.unit.listening.first()["questions"].size(), 5u) << "the new unit keeps all five";
  EXPECT_EQ(json::asText(prep1.unit.listening.first()["name"]), QStringLiteral(u"نموذج الذكاء الاصطناعي (أ)"));
  EXPECT_EQ(prep1.listeningScript, QStringLiteral("Space Travel listening script read by the teacher."));
  EXPECT_EQ(prep1.selectedPunctuationItems.size(), 3);

  // Fourteen items exceed the limits of sec1, p6 and p4, which are 12, 4 and 6, but stay under the
  // 24 of sec3, where none may be lost.
  const Json many = withList("q2_mcqs", 14, mcq);
  EXPECT_EQ(applyAnswer(many, examOf("sec1")).selectedMcqs.size(), 12);
  EXPECT_EQ(applyAnswer(many, examOf("p6")).selectedMcqs.size(), 4);
  EXPECT_EQ(applyAnswer(many, examOf("p4")).selectedMcqs.size(), 6);
  EXPECT_EQ(applyAnswer(many, examOf("sec3")).selectedMcqs.size(), 14) << "the third secondary paper keeps up to 24";

  // On a p6 paper the bracket items also serve the rewrite question, so both show the first two of
  // the four.
  const EditableExamState p6 = applyAnswer(withList("q4_brackets", 4, raw), examOf("p6"));
  EXPECT_EQ(texts(p6.selectedBracketItems, "raw"), (QStringList{"R1", "R2"}));
  EXPECT_EQ(texts(p6.selectedRewriteItems(), "raw"), (QStringList{"R1", "R2"}));

  // The topic given here appears in the texts of the answer, so "Dogs" at the start of a rewrite
  // item would betray one that came from the AI.
  const EditableExamState prep3 = applyAnswer(completeAiExamAnswer(QStringLiteral("Dogs")), examOf("prep3"));
  EXPECT_EQ(prep3.selectedBracketItems.size(), 3);
  // The answer's "q_rewrite" is not read, and the bracket corrections stay out of the rewrite
  // question, which keeps the unit's own rewrite models.
  EXPECT_EQ(prep3.selectedRewriteItems(), examOf("prep3").selectedRewriteItems());
  for (const QString &raw : texts(prep3.selectedRewriteItems(), "raw"))
    EXPECT_FALSE(raw.startsWith(u"Dogs")) << raw.toStdString();
}

TEST(AiExamApplication, PunctuationAndBoxFillFallBackAsTheRulesSay) {
  const EditableExamState current = examOf("p6");
  // The string in the list is skipped, not turned into an empty item. The other item has its
  // solution under "corrected", which is copied to "ans" and also kept under its own name.
  const Json punctuation{{"q6_punctuation", {{{"raw", "a"}, {"corrected", "A."}}, "not an object"}}};
  const EditableExamState exam = applyAnswer(punctuation, current);
  ASSERT_EQ(exam.selectedPunctuationItems.size(), 1);
  EXPECT_EQ(exam.selectedPunctuationItems.first(), (Json{{"raw", "a"}, {"ans", "A."}, {"corrected", "A."}}));

  QStringList box;
  for (const Json &word : exam_items::listOf(current.selectedBoxFill, "box")) box << json::asText(word);
  // The answer has no box, so the current one is used with its first four words as the answers.
  // Since mid(0, 4) quietly returns fewer when the list is shorter, the size is checked first.
  ASSERT_GE(box.size(), 4);
  QStringList answers;
  for (const Json &w : exam.selectedBoxFill["answers"]) answers << json::asText(w);
  EXPECT_EQ(answers, box.mid(0, 4));
  EXPECT_EQ(json::asText(exam.selectedBoxFill["name"]), QStringLiteral(u"نموذج الذكاء الاصطناعي"));
  // Without a title in the answer the default unit title is used, and the passage title is made
  // from it.
  EXPECT_EQ(json::asText(exam.selectedComprehension["title"]),
            QStringLiteral("Reading Passage: Unit: AI Generated Exam"));
  EXPECT_EQ(exam.unitTitle, QStringLiteral("Unit: AI Generated Exam"));
}

TEST(AiExamApplication, ANewNationalModelAExamWithItsOwnHeader) {
  // The teacher's exam is moved away from the defaults in its level, letter, header, visibility
  // and layout, so that anything wrongly carried over shows up in the comparisons below.
  EditableExamState current = examOf("sec1", true);
  current.applyModelLetter(QStringLiteral("C"));
  current.ministryName = QStringLiteral("Ministry of Learning");
  current.termHeaderEn = QStringLiteral("Second Term");
  current.studentNameLabel = QStringLiteral("Pupil");
  current.visibility.showSchoolName = true;
  current.visibility.showMarks = false;
  current.updateBlockAdjustment(QStringLiteral("q1"),
                                [](QuestionLayoutAdjustment a) { return a.copyWith({.offsetY = 8}); });
  ASSERT_EQ(current.totalMarks, 50) << "the advanced paper the teacher had";
  // This copy is taken before the answer is applied, to prove that applying leaves its input
  // alone.
  const EditableExamState before = current;

  EditableExamState exam = applyAnswer(completeAiExamAnswer(), current);

  EXPECT_TRUE(current == before) << "the current exam is not changed";
  EXPECT_EQ(exam.modelLetter, QStringLiteral("A"));
  EXPECT_FALSE(exam.isAdvancedLevel);
  EXPECT_TRUE(exam.pageLayout().blockAdjustments.isEmpty());
  // These five values belong to the teacher and the school rather than to the paper, and are the
  // ones carried over.
  EXPECT_EQ(exam.teacherName, QStringLiteral(u"أ. سلمى"));
  EXPECT_EQ(exam.schoolName, QStringLiteral("Nile School"));
  EXPECT_EQ(exam.teacherPhone, QStringLiteral("0100"));
  EXPECT_EQ(exam.footerMessage, QStringLiteral("Good luck"));
  EXPECT_DOUBLE_EQ(exam.fontScale, 1.1);

  // Everything else is a new national exam's: the header of the paper the answer was written for.
  const EditableExamState fresh(QStringLiteral(u"أ. سلمى"), exam.unit);
  EXPECT_EQ(exam.gradeHeaderEn, fresh.gradeHeaderEn);
  EXPECT_EQ(exam.termHeaderEn, fresh.termHeaderEn);
  EXPECT_EQ(exam.gradeTermLine, fresh.gradeTermLine);
  EXPECT_EQ(exam.ministryName, fresh.ministryName);
  EXPECT_EQ(exam.studentNameLabel, fresh.studentNameLabel);
  EXPECT_TRUE(exam.visibility == ExamHeaderVisibility());
  const ExamDocumentContent paper = exam.toExamDocumentContent();
  // The printed header is checked as well as the state, since the paper is built from the exam in
  // a separate step.
  EXPECT_EQ(paper.header.effectiveGradeEn(), fresh.gradeHeaderEn);
  EXPECT_FALSE(paper.header.effectiveGradeEn().contains(QStringLiteral("Advanced")));
  EXPECT_EQ(paper.header.timeAllowed, QStringLiteral("2.5 Hours"));
  // The marks are added up block by block. A total of 50 kept from the advanced paper would not
  // match the 30 that the questions are worth.
  int printedMarks = 0;
  for (const ExamQuestionBlock &block : paper.allQuestions()) printedMarks += block.marks;
  EXPECT_EQ(paper.header.totalMarks, 30);
  EXPECT_EQ(printedMarks, paper.header.totalMarks) << "the header's total is what the questions are worth";

  EXPECT_EQ(exam.unitTitle, QStringLiteral("Space Travel"));
  // The new unit takes its title from the answer but keeps the number and grade of the unit it was
  // made from.
  EXPECT_EQ(exam.unit.unitNumber, current.unit.unitNumber);
  EXPECT_EQ(exam.unit.gradeId, QStringLiteral("sec1"));
  EXPECT_EQ(exam.selectedMrqs.size(), 2);
  EXPECT_EQ(json::asText(exam.selectedMcqs.first()["q"]), QStringLiteral("Space Travel MCQ 1 ...."));
  EXPECT_EQ(exam.unit.mcqs.size(), 24 + current.unit.mcqs.size()) << "AI items first, then the unit's";
}

TEST(AiExamApplication, ValuesOfTheWrongKindCountAsMissing) {
  const EditableExamState current = examOf("p5");
  // Each value is valid JSON of the wrong kind, such as text for a list or a list for an object.
  // Each must be passed over without an exception.
  const Json odd{{"q1_listening", "five statements"},
                 {"q2_mcqs", {1, 2, 3}},
                 {"q3_boxFill", {"not", "an", "object"}},
                 {"q5_comprehension", 7},
                 {"q7_paragraph", {{"title", 3}, {"guiding", "x"}}},
                 {"unitTitle", 9}};
  const EditableExamState exam = applyAnswer(odd, current);
  // The listening, passage and paragraph come from the current exam, the same result as if the
  // parts had been left out.
  EXPECT_EQ(exam.listeningQuestions, current.listeningQuestions);
  EXPECT_EQ(json::asText(exam.selectedComprehension["passage"]),
            json::asText(current.selectedComprehension["passage"]));
  EXPECT_EQ(json::asText(exam.selectedParagraph["title"]), json::asText(current.selectedParagraph["title"]));
  EXPECT_EQ(exam.unitTitle, QStringLiteral("Unit: AI Generated Exam"));
  // Even an answer whose root is a list instead of an object builds an exam, with the default
  // title.
  EXPECT_EQ(applyAnswer(Json::array({1}), current).unitTitle, QStringLiteral("Unit: AI Generated Exam"));
}

}  // namespace
