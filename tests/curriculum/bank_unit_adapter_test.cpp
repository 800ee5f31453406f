#include <gtest/gtest.h>

#include "curriculum_fixtures.h"

namespace {

QStringList values(const QList<Json> &pool, const char *key) {
  QStringList out;
  for (const Json &item : pool) out << json::asText(item.value(key, Json()));
  return out;
}

Json mcq(const std::string &id, const std::string &q, const std::string &focus = "Grammar") {
  return Json{
      {"id", id}, {"question", q}, {"options", {"red", "blue", "green", "black"}}, {"answer", "C"}, {"focus", focus}};
}

}  // namespace

class BankUnitAdapterTest : public fixtures::CurriculumTest {
 protected:
  static const BankGradeInfo &grade(const QString &hubId) {
    for (const BankGradeInfo &g : QuestionBankHubService::supportedGrades())
      if (g.hubId == hubId) return g;
    throw std::logic_error("no such grade");
  }
  static UnitRef build(const Json &unit, const QString &hubId, const UnitRef &builtIn = nullptr) {
    const BankGradeInfo &g = grade(hubId);
    const UnitRef partner = builtIn ? builtIn : fixtures::unit(g.examEngineGradeId(), 1);
    return QuestionBankHubService::buildModernUnitFromVerifiedBank(*partner, BankUnit::fromJson(unit), g);
  }
  static QString normalizeText(const QString &text) { return QuestionBankHubService::normalizeText(text); }
};

TEST_F(BankUnitAdapterTest, ReadingPassagesNeedSevenReferencedQuestions) {
  Json mcqs = Json::array();
  for (int i = 1; i <= 8; ++i)
    mcqs.push_back(mcq("R" + std::to_string(i), "Reading question " + std::to_string(i) + "?", "Reading MCQ"));
  Json unit = {{"unit_number", 2}, {"title", "Oceans"}, {"mcqs", mcqs}};
  unit["reading_passages"] = Json::array(
      {Json{{"text", "Six only."}, {"question_refs", {"R1", "R2", "R3", "R4", "R5", "R6", "missing"}}},
       Json{{"title_en", "Deep Sea"},
            {"text_en", "Seven."},
            {"question_refs", {"R7", "R1", "R2", "R3", "R4", "R5", "R6"}}},
       Json{{"text", "  "}, {"question_refs", {"R1", "R2", "R3", "R4", "R5", "R6", "R7"}}},
       Json{{"passage", "No title."}, {"question_refs", {"R1", "R2", "R3", "R4", "R5", "R6", "R8"}}}, "not a passage"});
  const UnitRef u = build(unit, "sec3");
  ASSERT_EQ(u->passages.size(), 2);
  const Json &kept = u->passages[0];
  EXPECT_EQ(kept["title"], "Deep Sea");
  EXPECT_EQ(kept["passage"], "Seven.");
  ASSERT_EQ(kept["mcqs"].size(), 7u);
  EXPECT_EQ(kept["mcqs"][0]["q"], "Reading question 7?");
  EXPECT_EQ(kept["mcqs"][0]["correct"], 2);
  EXPECT_EQ(kept["mcqs"][0].size(), 3u);  // passage questions carry only q, options, correct
  EXPECT_EQ(u->passages[1]["title"], "Unit 2: Oceans Reading Passage");
  // Reading questions stay out of the unit's own MCQ pool, so the built-in pool stands in.
  EXPECT_EQ(u->mcqs, fixtures::unit("sec3", 1)->mcqs);
}

TEST_F(BankUnitAdapterTest, McqPoolDropsDuplicatesFiveOptionItemsAndNonGrammarKinds) {
  Json unit = {{"mcqs",
                {mcq("1", "She ..... to school."), mcq("2", "  she ... TO school!! "),
                 Json{{"q", "Five ...."}, {"options", {"a", "b", "c", "d", "e"}}},
                 Json{{"q", "E label ...."}, {"options", {{"A", "x"}, {"E", "y"}}}},
                 Json{{"q", "Lower labels ...."}, {"options", {{"a", "x"}, {"b", "y"}}}, {"answer", "b"}},
                 Json{{"q", "Empty ...."}, {"options", {"", "", ""}}}, mcq("3", "Concept ....", "Concept MCQ"),
                 mcq("4", "Pick two ....", "Multiple Select"), mcq("5", "Translate ....", "translation mcq"),
                 Json{{"q", "?!"}, {"options", {"a"}}}}}};
  unit["questions"] = Json::array({Json{{"kind", "multiple_choice"}, {"q", "Has ...."}, {"options", {"w", "x"}}},
                                   Json{{"response_type", "single_select"}, {"q", "SHE ..... to school."}}});
  const UnitRef u = build(unit, "primary4");
  EXPECT_EQ(values(u->mcqs, "q"), QStringList({"She ..... to school.", "Lower labels ....", "Has ...."}));
  const Json &first = u->mcqs[0];
  EXPECT_EQ(first["options"], Json({"red", "blue", "green", "black"}));
  EXPECT_EQ(first["correct"], 2);
  EXPECT_EQ(first["focus"], "Grammar");
  EXPECT_EQ(u->mcqs[1]["options"], Json({"x", "y", "", ""}));
  EXPECT_EQ(u->mcqs[1]["correct"], 1);
  EXPECT_EQ(normalizeText(" She's GOING — اليوم! "), "shesgoingاليوم");
}

TEST_F(BankUnitAdapterTest, ConceptChecksBecomeListeningGroupsOfFour) {
  Json checks = Json::array();
  for (int i = 1; i <= 9; ++i)
    checks.push_back(Json{{"statement", "Fact " + std::to_string(i)}, {"is_true", i % 2 == 1}});
  const UnitRef u = build(Json{{"unit_number", 4}, {"title", "Space"}, {"concept_verification", checks}}, "sec3");
  ASSERT_EQ(u->listening.size(), 3);
  EXPECT_EQ(values(u->listening, "name"),
            QStringList({"Concept Verification 1 (Unit 4: Space)", "Concept Verification 2 (Unit 4: Space)",
                         "Concept Verification 3 (Unit 4: Space)"}));
  EXPECT_EQ(u->listening[0]["questions"].size(), 4u);
  EXPECT_EQ(u->listening[1]["questions"].size(), 4u);
  EXPECT_EQ(u->listening[2]["questions"].size(), 1u);
  EXPECT_EQ(u->listening[0]["material"], "Fact 1 (True) • Fact 2 (False) • Fact 3 (True) • Fact 4 (False)");
  EXPECT_EQ(u->listening[2]["questions"][0], Json({{"q", "Fact 9"}, {"ans", "True"}}));
}

TEST_F(BankUnitAdapterTest, GrammarMcqsBecomeBracketItems) {
  Json mcqs = Json::array();
  for (int i = 0; i < 9; ++i)
    mcqs.push_back(mcq(std::to_string(i), "Vocabulary " + std::to_string(i) + " ____ here.", "Vocabulary"));
  mcqs.push_back(mcq("g", "Late grammar ... here.", "Core GRAMMAR"));
  mcqs.push_back(mcq("s", "Sentence structure with no blank.", "structure"));
  mcqs.push_back(mcq("q", "Which ____ is it?", "grammar"));
  Json answerA = mcq("a", "They ___ late.");
  answerA["answer"] = "A";
  mcqs.push_back(answerA);
  const UnitRef u = build(Json{{"mcqs", mcqs}}, "sec3");
  ASSERT_EQ(u->brackets.size(), 10);
  EXPECT_EQ(u->brackets[0], Json({{"raw", "Vocabulary 0 .................. ( red ) here."}, {"ans", "green"}}));
  EXPECT_EQ(u->brackets[8]["raw"], "Late grammar .................. ( red ) here.");
  EXPECT_EQ(u->brackets[9], Json({{"raw", "They .................. ( blue ) late."}, {"ans", "red"}}));
}

TEST_F(BankUnitAdapterTest, NovelQuestionsAreLabelledByGrade) {
  const Json unit = fixtures::parsed(R"js({"novel_questions": [
      {"question": "Why did Edmond go to prison?", "model_answer": "He was falsely accused.", "chapter": 3},
      {"question": "Why did Edmond go to prison?", "model_answer": "Again."},
      {"question": "  ", "model_answer": "No question."}]})js");
  const UnitRef sec3 = build(unit, "sec3");
  EXPECT_EQ(values(sec3->punctuation, "raw"),
            QStringList({"[The Count of Monte Cristo - Ch.3] Why did Edmond go to prison?",
                         "[The Count of Monte Cristo - Ch.1] Why did Edmond go to prison?"}));
  const UnitRef p6 = build(unit, "primary6");
  EXPECT_EQ(values(p6->punctuation, "raw"), QStringList({"[Critical Thinking] Why did Edmond go to prison?"}));
  EXPECT_EQ(values(p6->punctuation, "ans"), QStringList({"He was falsely accused."}));
}

TEST_F(BankUnitAdapterTest, StageRulesKeepBuiltInPools) {
  const Json unit = fixtures::parsed(R"js({"unit_number": 1, "title": "Unit 1: Travel",
      "reading_comprehension": {"title": "Built-in passage sec2_bac u1", "passage": "Five questions.",
        "mcqs": [{"q": "1?", "options": ["a","b"]}, {"q": "2?", "options": ["a","b"]}, {"q": "3?", "options": ["a","b"]},
                 {"q": "4?", "options": ["a","b"]}, {"q": "5?", "options": ["a","b"]}],
        "critical_thinking": [{"question_text": "Why?", "model_answer_en": "Because."}]},
      "questions": [{"item_type": "punctuation", "question_text": "where is ali", "model_answer": "Where is Ali?"}],
      "assessment_book_exercises": [{"item_type": "error_correction",
        "items": [{"question_text": "He (go) yesterday.", "model_answer": "went"}]}]})js");
  const UnitRef builtIn = fixtures::unit("sec2_bac", 1, [](ModernUnitData &b) {
    b.passages << Json{{"title", "Another Passage"}, {"passage", "x"}};
    b.translationPool << Json{{"text", "translate sec2_bac u1"}, {"ans", "dup"}}
                      << Json{{"text", "..."}, {"ans", "no key"}};
  });
  const UnitRef bac = build(unit, "sec2_bac", builtIn);
  // The five-question passage is removed; built-in passages come back by title.
  EXPECT_EQ(values(bac->passages, "title"), QStringList({"Built-in passage sec2_bac u1", "Another Passage"}));
  EXPECT_EQ(bac->brackets, builtIn->brackets);
  // The passage's critical-thinking questions double as the unit's novel questions.
  EXPECT_EQ(values(bac->punctuation, "raw"),
            QStringList({"where is ali", "[The Lost World - Ch.1] Why?", "punct sec2_bac u1"}));
  EXPECT_EQ(values(bac->translationPool, "text"), QStringList({"translate sec2_bac u1"}));
  EXPECT_EQ(bac->mrqPool, builtIn->mrqPool);

  // Preparatory units keep their built-in story and punctuation items whatever the bank holds.
  const UnitRef prep =
      build(unit, "prep2", fixtures::unit("prep2", 1, [](ModernUnitData &b) { b.punctuation.clear(); }));
  EXPECT_TRUE(prep->punctuation.isEmpty());
  EXPECT_EQ(values(prep->passages, "title"), QStringList({"Built-in passage prep2 u1"}));

  // sec3 keeps the bank's own bracket items and the short passage.
  const UnitRef sec3 = build(unit, "sec3");
  EXPECT_EQ(values(sec3->brackets, "raw"), QStringList({"He .................. ( go ) yesterday."}));
  ASSERT_EQ(sec3->passages.size(), 1);
  EXPECT_EQ(sec3->passages[0]["open"], Json::array({Json{{"q", "Why?"}, {"ans", "Because."}}}));
}

TEST_F(BankUnitAdapterTest, UnitQuestionsAndAssessmentBookExercises) {
  const Json unit = fixtures::parsed(R"js({"unit_number": 5, "title": "Food",
      "vocabulary": [{"word": " Rice "}, {"word": "rice"}, {"term": "bread"}],
      "grammar_focus": ["Countable nouns", "some / any"],
      "questions": [
        {"item_type": "listening", "teacher_script": " Ali likes fish. ",
         "items": [{"statement": "Ali likes fish.", "is_true": true}, {"q": "Ali hates fish.", "correct_answer_text": "TRUE"},
                   {"statement": ""}, {"question_text": "Ali eats rice.", "answer": "true"}]},
        {"type": "listening", "title": "No script", "items": [{"q": "Sky is blue.", "answer": true}]},
        {"item_type": "box_fill", "word_box": ["rice", "tea"], "text": "I drink (1).", "items": [{"correct_answer_text": "tea"}, {"model_answer": ""}]},
        {"item_type": "box_fill", "word_box": [], "text": "Empty box."},
        {"question_type": "reading", "passage": "Egypt grows rice.", "items": [
          {"item_type": "MCQ", "q": "What grows?", "options": {"A": "rice", "B": "tea"}, "answer": "A"},
          {"question": "Where?", "correct_answer_text": "Egypt"}]},
        {"item_type": "reorder", "tokens": ["rice", "I", "like"], "model_answer": " I like rice. "},
        {"item_type": "punctuation", "question_text": "i like rice", "model_answer": "I like rice."},
        {"item_type": "punctuation", "question_text": "no answer"},
        {"item_type": "writing", "prompt": "Your meal", "model_answer": "I eat rice.", "guiding_points": ["rice", "tea"]},
        {"item_type": "drawing", "prompt": "ignored"}],
      "assessment_book_exercises": [
        {"item_type": "Replacement", "items": [{"question_text": "1. I ate (much) apples.", "model_answer": "many"},
                                             {"question_text": "Is there (some) milk?", "model_answer": "any"},
                                             {"question_text": "No brackets here", "model_answer": "x"}]},
        {"item_type": "reorder", "items": [{"question_text": "tea / like / I", "model_answer": "I like tea."}]},
        {"item_type": "punctuation", "items": [{"question_text": "we eat bread", "model_answer": "We eat bread."}]},
        {"item_type": "box_fill", "word_box": ["bread"], "question_text": "I eat (1).", "items": [{"model_answer": "bread"}]}],
      "terminology_find_replace": [{"word_bank": ["meal"], "paragraph": "We ate a big tool.", "answer_key": [{"replacement": "meal"}]},
                                   {"id": "T2", "word_bank": [], "paragraph": "skipped"},
                                   {"id": "T3", "word_bank": ["w"], "paragraph": "p"}]})js");
  const UnitRef u = build(unit, "primary5");
  EXPECT_EQ(u->vocabulary, QStringList({"Rice", "bread"}));
  EXPECT_EQ(u->grammarTitle, "Countable nouns • some / any");
  EXPECT_EQ(u->unitTitleEn, "Unit 5: Food");
  EXPECT_EQ(u->unitTitleAr, "Unit 5: Food");

  ASSERT_EQ(u->listening.size(), 2);
  EXPECT_EQ(u->listening[0]["name"], "Listening (Unit 5: Food)");
  EXPECT_EQ(u->listening[0]["material"], "Ali likes fish.");
  EXPECT_EQ(values(QList<Json>(u->listening[0]["questions"].begin(), u->listening[0]["questions"].end()), "ans"),
            QStringList({"True", "True", "False"}));
  EXPECT_EQ(u->listening[1]["name"], "No script");
  EXPECT_EQ(u->listening[1]["material"], "Sky is blue. (True)");

  EXPECT_EQ(values(u->boxFill, "name"),
            QStringList({"Box Fill (Unit 5: Food)", "Performance Task Box Fill (Unit 5: Food)",
                         "Terminology & Context Box (Model 1)", "Terminology & Context Box (T3)"}));
  EXPECT_EQ(u->boxFill[0]["answers"], Json({"tea"}));
  EXPECT_EQ(u->boxFill[2]["answers"], Json({"meal"}));

  ASSERT_EQ(u->passages.size(), 1);
  EXPECT_EQ(u->passages[0]["title"], "Unit 5: Food Reading Passage");
  EXPECT_EQ(u->passages[0]["mcqs"][0]["options"], Json({"rice", "tea", "", ""}));
  EXPECT_EQ(u->passages[0]["open"], Json::array({Json{{"q", "Where?"}, {"ans", "Egypt"}}}));

  EXPECT_EQ(values(u->reorderPool, "raw"), QStringList({"rice / I / like .", "tea / like / I ."}));
  EXPECT_EQ(values(u->reorderPool, "ans"), QStringList({"I like rice.", "I like tea."}));
  EXPECT_EQ(values(u->punctuation, "raw"), QStringList({"i like rice", "we eat bread"}));
  EXPECT_EQ(u->writing,
            QList<Json>({Json{{"title", "Your meal"}, {"guiding", {"rice", "tea"}}, {"sample", "I eat rice."}}}));
  // p5 keeps its built-in bracket items over the bank's.
  EXPECT_EQ(u->brackets, fixtures::unit("p5", 1)->brackets);
  const UnitRef sec3 = build(unit, "sec3");
  EXPECT_EQ(values(sec3->brackets, "raw"), QStringList({"I ate .................. ( much ) apples."}));
}

TEST_F(BankUnitAdapterTest, MockExamSectionsFeedTheirPools) {
  const Json unit = fixtures::parsed(R"js({"unit_number": 2, "title": "Unit 2: Sport — Revision",
      "vocabulary": [{"word": "goal"}, {"word": "team"}, {"word": "coach"}, {"word": "match"}, {"word": "fan"}],
      "mock_exam": {"sections": [
        {"section_id": "listening", "teacher_script": "Omar plays football.", "questions": [
          {"statement": "Omar plays tennis.", "is_true": false, "model_answer": "football"},
          {"statement": "Omar plays football.", "is_true": true, "target_word": "football"},
          {"q": "Who plays?", "ans": "Omar"}, {"q": "Fourth?", "ans": "x"}, {"q": "Fifth?", "ans": "y"}]},
        {"title": "Box", "word_bank": ["goal", "team"], "text": "Our (1) won.", "questions": [{"correct_answer_text": "team"}]},
        {"title": "Dialogue", "setting": "At the club", "dialogue_turns": [{"speaker": "A", "text": "Hi"}, {"text": "(1)"}],
         "questions": [{"gap_number": 1, "model_answer": "Hello"}]},
        {"section_id": "reading", "passage": {"text": "Sport is fun."}, "questions": [
          {"q": "Is sport fun?", "options": ["Yes", "No"], "answer": "A"}]},
        {"section_id": "reading", "text": " "},
        {"section_id": "reorder_punctuation", "questions": [
          {"tokens": ["won", "We"], "sentence": "We won."}, {"item_type": "punctuation", "question_text": "we won", "model_answer": "We won."}]},
        {"title": "Translation", "questions": [{"question_text": "I like sport.", "model_answer": "أحب الرياضة.", "direction": "en_to_ar"},
                                              {"text": "أحب الرياضة.", "direction": "ar_to_en", "model_answer": "I like sport."}]},
        {"title": "Story questions", "questions": [{"q": "First?", "model_answer": "One."}, {"q": "Second?", "model_answer_en": "Two."}]},
        {"section_id": "guided_writing", "questions": [{"prompt": "My sport", "model_answer": "I love football."}]},
        {"title": "Grammar", "questions": [{"q": "We ___ yesterday.", "options": ["win", "won"], "answer": "B"}]}]}})js");
  auto questions = [](const Json &item) { return QList<Json>(item["questions"].begin(), item["questions"].end()); };

  const UnitRef prep = build(unit, "prep1", fixtures::unit("prep1", 2, [](ModernUnitData &b) {
                               b.listening.clear();
                               b.boxFill.clear();
                               b.passages.clear();
                             }));
  ASSERT_EQ(prep->listening.size(), 1);
  EXPECT_EQ(prep->listening[0]["name"], "Official Listening Script (Unit 2: Sport)");
  EXPECT_EQ(prep->listening[0]["material"], "Omar plays football.");
  EXPECT_EQ(values(questions(prep->listening[0]), "ans"), QStringList({"football", "football", "Omar"}));
  EXPECT_EQ(values(prep->boxFill, "name"), QStringList({"Box Fill (Unit 2: Sport)", "Dialogue (Unit 2: Sport)"}));
  EXPECT_EQ(prep->boxFill[1]["text"], "At the club\nA: Hi\nSpeaker: (1)");
  EXPECT_EQ(prep->boxFill[1]["answers"], Json({"Hello"}));
  ASSERT_EQ(prep->passages.size(), 1);
  EXPECT_EQ(prep->passages[0]["title"], "Unit 2: Sport — Reading Comprehension");
  EXPECT_EQ(prep->passages[0]["open"].size(), 2u);  // the two standing open questions
  EXPECT_EQ(values(prep->reorderPool, "raw"), QStringList({"won / We ."}));
  EXPECT_TRUE(prep->translationPool.size() == 1 && prep->translationPool[0]["text"] == "translate prep1 u2");
  EXPECT_EQ(values(prep->mcqs, "q"), QStringList({"We ___ yesterday."}));

  const UnitRef p4 = build(unit, "primary4");
  EXPECT_EQ(values(questions(p4->listening[0]), "ans"), QStringList({"False", "True", "False", "False", "False"}));
  EXPECT_EQ(p4->listening[0]["questions"][0]["is_true_false"], "true");
  // Story questions go to the front, the last first.
  EXPECT_EQ(values(p4->punctuation, "raw"),
            QStringList({"[English 4 Readings - Ch.2] Second?", "[English 4 Readings - Ch.2] First?", "we won"}));
  EXPECT_EQ(p4->writing[0]["guiding"], Json({"goal", "team", "coach", "match"}));

  const UnitRef sec1 = build(unit, "sec1");
  EXPECT_TRUE(sec1->listening.size() == 1 && sec1->listening[0]["name"] == "L sec1 u1");  // no listening for sec1
  EXPECT_EQ(values(sec1->translationPool, "direction"), QStringList({"en_to_ar", "ar_to_en", "en_to_ar"}));
  EXPECT_EQ(sec1->translationPool[1]["text"], "Translate into English: أحب الرياضة.");
}

TEST_F(BankUnitAdapterTest, ValuesOfTheWrongKindStopTheAdapter) {
  const char *bad[] = {
      R"js({"reading_passages": {"text": "x"}})js",
      R"js({"reading_passages": [{"text": "x", "question_refs": "R1"}]})js",
      R"js({"reading_comprehension": {"passage": "x", "mcqs": {}}})js",
      R"js({"questions": {"item_type": "writing"}})js",
      R"js({"questions": [{"item_type": "listening", "items": "x"}]})js",
      R"js({"questions": [{"item_type": "box_fill", "word_box": "a b", "text": "t"}]})js",
      R"js({"questions": [{"item_type": "writing", "prompt": "p", "guiding_ideas": "x"}]})js",
  };
  for (const char *unit : bad) EXPECT_THROW(build(fixtures::parsed(unit), "sec3"), std::exception) << unit;
}
