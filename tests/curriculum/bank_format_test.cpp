#include <gtest/gtest.h>

#include "curriculum/bank_json.h"
#include "curriculum/bank_unit.h"
#include "curriculum_fixtures.h"

TEST(BankUnitFormat, DefaultsAndTheNovelBlock) {
  const BankUnit bare = BankUnit::fromJson(fixtures::parsed(R"({"title": " Marine Life "})"));
  EXPECT_EQ(bare.unitNumber, 1);
  EXPECT_EQ(bare.assignedChapter, 1);
  EXPECT_EQ(bare.chapterTitle, "");
  EXPECT_TRUE(bare.facts.isEmpty());
  EXPECT_FALSE(bare.mockExam.has_value());
  EXPECT_EQ(bare.cleanEnglishUnitHeader(), "Unit 1: Marine Life");

  struct Case {
    const char *json;
    int chapter;
    QString title;
    QStringList facts;
  };
  const QList<Case> cases = {
      {R"({"unit_number": 4.9, "novel": {"assigned_chapter": 7}})", 7, "Chapter 7", {}},
      {R"({"unit_number": 4, "novel_scope": {"chapters": [3, 4], "facts": ["x", 2]}})", 3, "Chapter 3", {"x", "2"}},
      {R"({"unit_number": 4, "story": {"story_title": "The Gift", "allowed_events": ["a"], "facts": ["b"]}})",
       4,
       "The Gift",
       {"a"}},
      {R"({"unit_number": 2, "official_story_alignment": {"chapter_titles": ["First Steps"]}})", 2, "First Steps", {}},
      {R"({"unit_number": 2, "novel": {}})", 2, "", {}},
      {R"({"unit_number": 5, "novel": "Just a title", "reading_comprehension": {"title": "Rain"}})", 5, "Rain", {}},
  };
  for (const Case &c : cases) {
    const BankUnit u = BankUnit::fromJson(fixtures::parsed(c.json));
    EXPECT_EQ(u.assignedChapter, c.chapter) << c.json;
    EXPECT_EQ(u.chapterTitle, c.title) << c.json;
    EXPECT_EQ(u.facts, c.facts) << c.json;
  }
}

TEST(BankUnitFormat, HeaderGrammarAndDerivedVocabulary) {
  const BankUnit u = BankUnit::fromJson(fixtures::parsed(R"({
    "unit_number": 3, "title": "Unit 3: When Nature Changes — Revision",
    "grammar_focus": {"description": " Passive voice ", "form": ["am/is/are + p.p.", " "]},
    "questions": [
      {"item_type": "box_fill", "word_box": ["Solar", " wind "]},
      {"item_type": "Box_fill", "word_box": ["Hidden"]},
      {"item_type": "box_fill", "word_box": ["solar", "", "Tide"]},
      {"item_type": "mcq", "question": "Pick ....", "options": ["a", "b"], "answer": "b"}
    ]})"));
  EXPECT_EQ(u.cleanEnglishUnitHeader(), "Unit 3: When Nature Changes");
  EXPECT_EQ(u.grammarFocus, QStringList({"Passive voice", "am/is/are + p.p."}));
  QStringList words;
  for (const BankVocab &v : u.vocabulary) {
    words << v.word;
    EXPECT_EQ(v.partOfSpeech, "vocabulary");
  }
  EXPECT_EQ(words, QStringList({"Solar", "wind", "Tide"}));
  ASSERT_EQ(u.mcqs.size(), 1);
  EXPECT_EQ(u.mcqs[0].answerText, "b");

  const QList<QPair<const char *, QStringList>> grammar = {
      {R"(["a", " ", "b "])", {"a", "b"}}, {R"(" Tenses ")", {"Tenses"}}, {R"("  ")", {}}, {"12", {}}};
  for (const auto &[value, expected] : grammar) {
    const std::string unit = std::string(R"({"grammar_focus": )") + value + "}";
    EXPECT_EQ(BankUnit::fromJson(fixtures::parsed(unit.c_str())).grammarFocus, expected) << value;
  }
}

TEST(BankUnitFormat, WrongKindsMakeTheUnitUnreadable) {
  const char *bad[] = {
      R"({"unit_number": "3"})",
      R"({"vocabulary": {"word": "x"}})",
      R"({"mcqs": "none"})",
      R"({"concept_verification": 1})",
      R"({"novel": {"chapters": ["one"]}})",
      R"({"novel_questions": {"q": "x"}})",
      R"({"mcqs": [{"q": "x", "marks": "two"}]})",
      R"({"mcqs": [{"q": "x", "answer": {"correct_option_labels": "B"}}]})",
      R"({"mock_exam": {"sections": [{"questions": "none"}]}})",
      R"({"mock_exam": {"total_marks": "40"}})",
      R"({"terminology_find_replace": [{"word_bank": "a b"}]})",
  };
  for (const char *unit : bad) EXPECT_THROW(BankUnit::fromJson(fixtures::parsed(unit)), BankFormatError) << unit;
  // Nulls read as absent, and entries that are not objects are skipped.
  const BankUnit u =
      BankUnit::fromJson(fixtures::parsed(R"({"unit_number": null, "mcqs": [1, {"q": "x"}], "mock_exam": 5})"));
  EXPECT_EQ(u.unitNumber, 1);
  EXPECT_EQ(u.mcqs.size(), 1);
  EXPECT_FALSE(u.mockExam.has_value());
}

TEST(BankMcqFormat, OptionsAndAnswers) {
  struct Case {
    const char *json;
    QStringList labels;
    QString answerLabel, answerText, explanation;
  };
  const QList<Case> cases = {
      {R"({"options": ["a", "b", "c", "d", "e", "f"]})", {"A", "B", "C", "D", "E"}, "A", "a", ""},
      {R"({"options": {" a": "x", "b": "y"}, "correct_answer_key": "b", "arabic_rationale": "لأن"})",
       {"A", "B"},
       "B",
       "y",
       "لأن"},
      {R"({"options": [{"label": "c", "text": " one "}, {"letter": "C", "option_text": "two"}, {"text_en": "three"}]})",
       {"C"},
       "A",
       "",
       ""},
      {R"({"options": ["p", "q", "r"], "answer": {"correct_option_labels": ["q3-b"], "rationale_ar": " ش "}})",
       {"A", "B", "C"},
       "B",
       "q",
       "ش"},
      {R"({"options": ["p", "q"], "answer": {"correct_option_ids": ["Q1-A"], "correct_option_texts": [" P! "]}})",
       {"A", "B"},
       "A",
       "P!",
       ""},
      {R"({"options": ["p", "q"], "answer": "b", "correct_answer_text": " Q "})", {"A", "B"}, "B", "Q", ""},
      {R"({"options": ["p", "q"], "explanation_ar": "ع"})", {"A", "B"}, "A", "p", "ع"},
  };
  for (const Case &c : cases) {
    const BankMcq m = BankMcq::fromJson(fixtures::parsed(c.json));
    QStringList labels;
    for (const auto &option : m.options) labels << option.first;
    EXPECT_EQ(labels, c.labels) << c.json;
    EXPECT_EQ(m.answerLabel, c.answerLabel) << c.json;
    EXPECT_EQ(m.answerText, c.answerText) << c.json;
    EXPECT_EQ(m.explanationAr, c.explanation) << c.json;
  }
  // A label written twice keeps its place and the later text.
  EXPECT_EQ(
      BankMcq::fromJson(
          fixtures::parsed(R"({"options": [{"label": "c", "text": " one "}, {"letter": "C", "option_text": "two"}]})"))
          .option("C"),
      "two");
}

TEST(BankMcqFormat, QuestionTextAndInstructionLine) {
  const QList<QPair<const char *, QString>> cases = {
      {R"({"question_text": "Choose the best word that completes the following sentence.\n\nShe ____ tea.", "q": "x"})",
       "She ____ tea."},
      {R"({"question": "choose the correct answer that best completes the sentence:\nI ___ here."})", "I ___ here."},
      // A no-break space before the line break is white space too.
      {R"({"question": "Choose the correct word that completes the sentence.\u00a0\nWe ___ late."})", "We ___ late."},
      {R"({"prompt": "Choose the correct answer. I ___ here."})", "Choose the correct answer. I ___ here."},
      {R"({"q": "  Plain  ", "focus": null, "target_skill": "Grammar"})", "Plain"},
  };
  for (const auto &[json, q] : cases) EXPECT_EQ(BankMcq::fromJson(fixtures::parsed(json)).q, q) << json;
  const BankMcq m =
      BankMcq::fromJson(fixtures::parsed(R"({"id": 7, "focus": null, "target_skill": "Grammar", "marks": 2.6})"));
  EXPECT_EQ(m.id, "7");
  EXPECT_EQ(m.focus, "Grammar");
  EXPECT_EQ(m.marks, 2);
}

TEST(BankRecordFormat, VocabNovelTerminologyAndConceptChecks) {
  const BankVocab v = BankVocab::fromJson(fixtures::parsed(R"({"term": " tide ", "meaning_ar": "مد",
      "synonyms": [{"term": " flow "}, {"word": "current"}, null, " surge ", ""], "antonyms": "ebb",
      "exam_example_en": "The tide rose."})"));
  EXPECT_EQ(v.word, " tide ");
  EXPECT_EQ(v.definitionAr, "مد");
  EXPECT_EQ(v.synonyms, QStringList({"flow", "current", "surge"}));
  EXPECT_TRUE(v.antonyms.isEmpty());
  EXPECT_EQ(v.example, "The tide rose.");

  const QList<QPair<const char *, int>> chapters = {{R"({"chapter": "5"})", 5},
                                                    {R"({"chapter": "five"})", 1},
                                                    {R"({"assigned_chapter": 3, "chapter": 9})", 3},
                                                    {"{}", 1}};
  for (const auto &[json, chapter] : chapters)
    EXPECT_EQ(BankNovelQuestion::fromJson(fixtures::parsed(json)).chapter, chapter) << json;
  const BankNovelQuestion n = BankNovelQuestion::fromJson(
      fixtures::parsed(R"({"q": "Why?", "model_answer": "Because.", "rationale_ar": "س"})"));
  EXPECT_EQ(n.question, "Why?");
  EXPECT_EQ(n.modelAnswer, "Because.");
  EXPECT_EQ(n.notesAr, "س");

  const BankTerminologyFindReplace t = BankTerminologyFindReplace::fromJson(fixtures::parsed(
      R"({"id": "T1", "word_bank": ["orbit"], "paragraph": "The moon circles.", "answer_key": [{"inaccurate_word": "circles", "replacement": "orbits", "reason_ar": "أدق"}, 3]})"));
  ASSERT_EQ(t.answerKey.size(), 1);
  EXPECT_EQ(t.answerKey[0].value("replacement"), "orbits");
  EXPECT_EQ(t.answerKey[0].value("arabic_reason"), "أدق");

  const QList<QPair<const char *, bool>> checks = {{R"({"is_true": true})", true},
                                                   {R"({"is_true": "true"})", false},
                                                   {R"({"is_true": null, "answer": true})", true},
                                                   {R"({"answer": 1})", false}};
  for (const auto &[json, isTrue] : checks)
    EXPECT_EQ(BankConceptVerification::fromJson(fixtures::parsed(json)).isTrue, isTrue) << json;
  EXPECT_EQ(BankConceptVerification::fromJson(fixtures::parsed(R"({"claim": "Fish fly."})")).statement, "Fish fly.");
}

TEST(BankMockExamFormat, SectionsGetPassagesAndQuestionTexts) {
  const BankMockExam exam = BankMockExam::fromJson(fixtures::parsed(R"({
    "duration_minutes": 60, "instructions": ["Answer all.", 2],
    "sections": [
      {"title": "Vocabulary", "text": "I like (1) and (2).", "word_bank": ["tea", "milk"],
       "questions": [{"item_type": "box_fill"}, {"blank_number": 2}]},
      {"setting": "At the market", "dialogue_turns": [{"speaker": "Ali", "text": "Hi"}, {"text": "Hello"}],
       "items": [{"gap_number": 1}, {"gap_number": 2, "communicative_function": "Greeting"}]},
      {"teacher_script": "Listen well.", "questions": [{"item_type": "reorder", "tokens": ["is", "It"]}]},
      {"text": "  ", "questions": [{"prompt": "Write about Egypt", "guiding_points": ["Nile", "Pyramids"]},
                                   {"text": "Good morning", "direction": "en_to_ar"},
                                   {"text": "صباح الخير", "direction": "ar_to_en", "model_answer_en": "Good morning"},
                                   {"correct_answer_text": "blue"},
                                   {"correct_answer_text": "red", "options": ["red"]}, 7]},
      {"passage": {"text": "kept"}, "dialogue_turns": []}
    ]})"));
  EXPECT_EQ(exam.totalMarks, 40);
  EXPECT_EQ(exam.durationMinutes, 60);
  EXPECT_EQ(exam.instructions, QStringList({"Answer all.", "2"}));
  ASSERT_EQ(exam.sections.size(), 5);
  auto str = [](const Json &v) { return QString::fromStdString(v.get<std::string>()); };

  const Json &box = exam.sections[0];
  EXPECT_EQ(str(box["passage"]["title"]), "Vocabulary");
  EXPECT_EQ(str(box["passage"]["text"]), "Word Bank: [ tea - milk ]\n\nI like (1) and (2).");
  EXPECT_EQ(str(box["questions"][0]["question_text"]), "Blank (1): Choose the correct word from the box.");
  EXPECT_EQ(str(box["questions"][1]["question_text"]), "Blank (2): Choose the correct word from the box.");

  const Json &dialogue = exam.sections[1];
  EXPECT_EQ(str(dialogue["passage"]["title"]), "Dialogue: At the market");
  EXPECT_EQ(str(dialogue["passage"]["text"]), "Ali: Hi\nSpeaker: Hello");
  EXPECT_EQ(str(dialogue["questions"][0]["question_text"]), "Dialogue Gap (1): Complete the response");
  EXPECT_EQ(str(dialogue["questions"][1]["question_text"]), "Dialogue Gap (2): Greeting");
  EXPECT_TRUE(dialogue.contains("items"));

  EXPECT_EQ(str(exam.sections[2]["passage"]["title"]), "Listening Script (Teacher Read-Aloud)");
  EXPECT_EQ(str(exam.sections[2]["questions"][0]["question_text"]), "Reorder: [ is / It ]");

  const Json &mixed = exam.sections[3];
  EXPECT_FALSE(mixed.contains("passage"));
  ASSERT_EQ(mixed["questions"].size(), 5u);
  EXPECT_EQ(str(mixed["questions"][0]["question_text"]), "Write about Egypt\nGuiding points: (Nile • Pyramids)");
  EXPECT_EQ(str(mixed["questions"][1]["question_text"]), "Translate into Arabic: Good morning");
  EXPECT_EQ(str(mixed["questions"][2]["question_text"]), "Translate into English: صباح الخير");
  EXPECT_EQ(str(mixed["questions"][2]["model_answer"]), "Good morning");
  EXPECT_EQ(str(mixed["questions"][3]["model_answer"]), "blue");
  EXPECT_FALSE(mixed["questions"][4].contains("model_answer"));

  EXPECT_EQ(str(exam.sections[4]["passage"]["text"]), "kept");
}
