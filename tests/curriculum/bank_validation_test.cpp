#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "curriculum_fixtures.h"
#include "services/global_snack_bar_hook.h"
#include "support/coro.h"
#include "support/json_mutations.h"
#include "support/waits.h"

namespace {

Json goodMcq(const std::string &id) {
  return Json{{"id", id},
              {"question", "She ____ to school. " + id},
              {"options", {"go", "goes", "went", "gone"}},
              {"correct_answer_key", "B"},
              {"focus", "Grammar"}};
}

// Every text a merged unit would print, from every pool.
QStringList printedTexts(const ModernUnitData &unit) {
  QStringList out{unit.unitTitleEn, unit.unitTitleAr, unit.grammarTitle};
  out << unit.vocabulary;
  std::function<void(const Json &)> walk = [&](const Json &value) {
    if (value.is_string()) out << json::toQ(value.get<std::string>());
    if (value.is_structured())
      for (const Json &child : value) walk(child);
  };
  for (const QList<Json> *pool : {&unit.listening, &unit.mcqs, &unit.boxFill, &unit.passages, &unit.brackets,
                                  &unit.reorderPool, &unit.punctuation, &unit.writing, &unit.translationPool})
    for (const Json &item : *pool) walk(item);
  return out;
}

QStringList rawJsonAmong(const QStringList &texts) {
  QStringList out;
  for (const QString &text : texts)
    if (json_mutations::looksLikeRawJson(text)) out << text;
  return out;
}

}  // namespace

class BankValidationTest : public fixtures::CurriculumTest {
 protected:
  void SetUp() override {
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(builtIn_);
    GlobalSnackBarHook::install(
        [this](const QString &message, const QString &, const SnackBarAction &) { told_ << message; });
  }
  void TearDown() override { GlobalSnackBarHook::install({}); }

  QList<BankUnit> load(const QString &hubId) { return runTask(QuestionBankHubService::loadUnitsForGrade(hubId)); }
  QStringList linesWith(const QString &fragment) const { return lines_.filter(fragment); }

  const UnitList builtIn_ = fixtures::units(fixtures::kAllGrades);
  QStringList told_;
};

// Each kind of item keeps the good entries and leaves out, with one line each, those whose text
// is a record or that lack what they cannot be printed without.
TEST_F(BankValidationTest, BadItemsAreLeftOutOneLineEachAndNeverPrinted) {
  Json unit = {{"unit_number", 1}, {"title", "Checked"}};
  unit["mcqs"] = Json::array(
      {goodMcq("good"), Json{{"id", "object question"}, {"question", {{"en", "x"}}}, {"options", {"a", "b"}}},
       Json{{"id", "list option"}, {"question", "Q ____"}, {"options", Json::array({Json::array({"a"}), "b", "c"})}},
       Json{{"id", "answer F"}, {"question", "Q ____"}, {"options", {"a", "b"}}, {"correct_answer_key", "F"}},
       Json{{"id", "one option"}, {"question", "Q ____"}, {"options", {"only"}}}});
  unit["vocabulary"] =
      Json::array({Json{{"word", "sun"}}, Json{{"word", {{"en", "moon"}}}}, Json{{"definition_ar", "بلا كلمة"}},
                   "a plain text", Json{{"word", "star"}, {"synonyms", Json::array({Json::array({"x"})})}}});
  unit["concept_verification"] =
      Json::array({Json{{"statement", "Water boils."}, {"is_true", true}}, Json{{"statement", {"a", "b"}}}});
  unit["terminology_find_replace"] =
      Json::array({Json{{"paragraph", "A parragraph."}, {"word_bank", {"paragraph"}}},
                   Json{{"paragraph", "B"}, {"word_bank", Json::array({Json::array({"x"})})}}});
  unit["novel_critical_thinking"] = Json::array({Json{{"question_text", "Why?"}, {"model_answer_en", "Because."}},
                                                 Json{{"question_text", "How?"}, {"model_answer_en", {{"a", 1}}}}});
  unit["questions"] =
      Json::array({Json{{"item_type", "box_fill"}, {"word_box", {"hot", "cold"}}, {"text", "It is ____ today."}},
                   Json{{"item_type", "box_fill"}, {"word_box", {"hot"}}, {"text", {{"t", 1}}}},
                   Json{{"item_type", "writing"}, {"prompt", "Write about rain."}, {"model_answer", "Rain is ..."}},
                   Json{{"item_type", "writing"}, {"prompt", {"x"}}, {"model_answer", "S"}}});
  unit["mock_exam"] =
      Json{{"sections",
            Json::array({Json{{"section_id", "guided_writing"},
                              {"title", "Writing"},
                              {"questions", Json::array({Json{{"prompt", "An essay."}, {"model_answer", "Model."}},
                                                         Json{{"prompt", {{"p", 1}}}, {"model_answer", "Model."}}})}},
                         Json{{"section_id", "reading"}, {"passage", {{"title", "T"}, {"text", {{"x", 1}}}}}}})}};
  writeBank("primary4_english4_comprehensive_bank.json", Json{{"units", Json::array({unit})}});

  const QList<BankUnit> units = load("primary4");
  ASSERT_EQ(units.size(), 1);
  const BankUnit &u = units[0];
  ASSERT_EQ(u.mcqs.size(), 1);
  EXPECT_EQ(u.mcqs[0].id, "good");
  ASSERT_EQ(u.vocabulary.size(), 1);
  EXPECT_EQ(u.vocabulary[0].word, "sun");
  EXPECT_EQ(u.conceptChecks.size(), 1);
  EXPECT_EQ(u.terminologyTasks.size(), 1);
  EXPECT_EQ(u.novelQuestions.size(), 1);
  EXPECT_EQ(u.raw["questions"].size(), 2u);
  ASSERT_TRUE(u.mockExam.has_value());
  ASSERT_EQ(u.mockExam->sections.size(), 1);
  EXPECT_EQ(u.mockExam->sections[0]["questions"].size(), 1u);

  const QStringList leftOut = linesWith(QStringLiteral("left out"));
  EXPECT_EQ(leftOut.size(), 15) << lines_.join('\n').toStdString();
  EXPECT_EQ(leftOut.size(), lines_.size()) << lines_.join('\n').toStdString();
  EXPECT_TRUE(lines_.join('\n').contains("the answer \"F\" is none of the options"));

  runTask(QuestionBankHubService::ensureExamBankMerged());
  const UnitList merged = ComprehensiveCurriculumBank::getUnitsForGrade("p4");
  ASSERT_EQ(merged.size(), 1);
  EXPECT_EQ(rawJsonAmong(printedTexts(*merged[0])), QStringList());
  QCoreApplication::processEvents();
  EXPECT_TRUE(told_.filter(QStringLiteral(u"الصف الرابع الابتدائي")).isEmpty());  // the bank was read
}

// One value the readers cannot read, anywhere in the bank, turns the whole grade to its built-in
// units: the good unit read before it goes too, and the reason is logged.
TEST_F(BankValidationTest, OneUnreadableValueTurnsTheWholeGradeToItsBuiltInUnits) {
  struct Case {
    const char *name;
    std::function<void(Json &bank)> damage;
    const char *reason;
  };
  const std::vector<Case> cases = {
      {"marks as text", [](Json &b) { b["units"][1]["mcqs"][0]["marks"] = "two"; }, "\"marks\" is not a number"},
      {"marks past any number", [](Json &b) { b["units"][1]["mcqs"][0]["marks"] = 1e12; }, "\"marks\" is out of range"},
      {"unit number past any number", [](Json &b) { b["units"][1]["unit_number"] = 1e12; }, "out of range"},
      {"unit number as text", [](Json &b) { b["units"][1]["unit_number"] = "2"; }, "is not a number"},
      {"a record for a title",
       [](Json &b) {
         b["units"][1]["title"] = Json{{"en", "Record"}};
       },
       "unit 2 \"title\" is not text"},
      {"a list for an Arabic title", [](Json &b) { b["units"][1]["title_ar"] = Json::array({"a"}); },
       "unit 2 \"title_ar\" is not text"},
      {"mock exam marks as text",
       [](Json &b) {
         b["units"][1]["mock_exam"] = Json{{"total_marks", "forty"}};
       },
       "\"total_marks\" is not a number"},
      {"exercise unit as text",
       [](Json &b) {
         b["assessment_book"] =
             Json{{"exercises", Json::array({Json{{"unit_number", "one"}, {"item_type", "reorder"}}})}};
       },
       "\"unit_number\" is not a number"},
  };
  for (const Case &c : cases) {
    QuestionBankHubService::resetForTesting();
    lines_.clear();
    told_.clear();
    Json bank = {{"units", Json::array({Json{{"unit_number", 1}, {"title", "Good"}, {"mcqs", {goodMcq("a")}}},
                                        Json{{"unit_number", 2}, {"title", "Damaged"}, {"mcqs", {goodMcq("b")}}}})}};
    c.damage(bank);
    writeBank("primary4_english4_comprehensive_bank.json", bank);

    const QList<BankUnit> units = load("primary4");
    ASSERT_EQ(units.size(), 6) << c.name;
    EXPECT_TRUE(std::all_of(units.begin(), units.end(), [](const BankUnit &u) { return u.raw.empty(); })) << c.name;
    ASSERT_EQ(lines_.size(), 1) << c.name << ": " << lines_.join('\n').toStdString();
    EXPECT_TRUE(lines_[0].contains("QuestionBankHubService.loadUnitsForGrade error: primary4")) << c.name;
    EXPECT_TRUE(lines_[0].contains(QString::fromUtf8(c.reason))) << c.name << ": " << lines_[0].toStdString();
    ASSERT_TRUE(eventually([&] { return !told_.isEmpty(); })) << c.name;
    EXPECT_TRUE(told_[0].contains(QStringLiteral(u"الصف الرابع الابتدائي"))) << c.name;
  }
}

// Unit numbers are read as the bank gives them. A unit with only a title takes the built-in unit
// of its number under the bank's title; without one it never reaches an exam, since it would
// print nothing.
TEST_F(BankValidationTest, ATitleOnlyUnitTakesItsBuiltInPartnerAndIsLeftOutWithoutOne) {
  Json units = Json::array();
  for (int number : {-3, 0, 100})
    units.push_back(Json{{"unit_number", number}, {"title", "Numbered"}, {"mcqs", {goodMcq("a")}}});
  units.push_back(Json{{"unit_number", 3}, {"title", "Only a title"}});
  units.push_back(Json{{"unit_number", 8}, {"title", "Alone"}});
  writeBank("primary4_english4_comprehensive_bank.json", Json{{"units", units}});

  EXPECT_EQ(load("primary4").size(), 5);
  runTask(QuestionBankHubService::ensureExamBankMerged());
  const UnitList merged = ComprehensiveCurriculumBank::getUnitsForGrade("p4");
  ASSERT_EQ(merged.size(), 4);
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(merged[i]->unitNumber, units[i]["unit_number"].get<int>());
    EXPECT_TRUE(merged[i]->writing.isEmpty());
  }
  EXPECT_EQ(merged[3]->unitNumber, 3);
  EXPECT_EQ(merged[3]->unitTitleEn, "Unit 3: Only a title");
  EXPECT_EQ(merged[3]->writing.first()["title"], "Write p4 u3");
  EXPECT_EQ(linesWith(QStringLiteral("primary4")),
            QStringList{QStringLiteral("QuestionBankHubService.ensureExamBankMerged error: primary4 unit 8 \"Alone\" "
                                       "left out: no items of its own and no built-in unit 8")});
}

// The user hears once that a grade's bank could not be read, also when the bank was read before
// the app's snack bar existed.
TEST_F(BankValidationTest, AFallbackIsToldOnceEvenWhenTheSnackBarComesLater) {
  GlobalSnackBarHook::install({});
  writeAsset("primary5_english5_comprehensive_bank.json", QByteArray(100000, '[') + QByteArray(100000, ']'));
  EXPECT_EQ(load("primary5").size(), 6);  // the built-in units
  QCoreApplication::processEvents();
  EXPECT_TRUE(lines_.join('\n').contains(QStringLiteral("nested deeper than %1 levels").arg(json::kMaxDepth)));

  GlobalSnackBarHook::install(
      [this](const QString &message, const QString &, const SnackBarAction &) { told_ << message; });
  load("primary5");
  ASSERT_TRUE(eventually([&] { return !told_.isEmpty(); }));
  EXPECT_TRUE(told_[0].contains(QStringLiteral(u"الصف الخامس الابتدائي")));
  load("primary5");
  runTask(QuestionBankHubService::ensureExamBankMerged());
  QCoreApplication::processEvents();
  EXPECT_EQ(told_.filter(QStringLiteral(u"الصف الخامس الابتدائي")).size(), 1);
}

// Damaged copies of a bank that uses every kind of item: each is read, with its bad parts left
// out, or refused with a line saying why; never a crash, a hang or raw JSON on the paper.
TEST_F(BankValidationTest, DamagedBanksAreReadOrRefusedWithAReason) {
  Json unit = {{"unit_number", 1}, {"title", "Weather"}, {"title_ar", "الطقس"}, {"grammar_focus", {"Present simple"}}};
  unit["novel"] = Json{{"assigned_chapter", 2}, {"chapter_title", "Storm"}, {"facts", {"It rains."}}};
  unit["mcqs"] = Json::array(
      {goodMcq("m1"),
       Json{{"question_text", "Pick one ...."},
            {"options", Json::array({Json{{"label", "A"}, {"text", "x"}}, Json{{"label", "B"}, {"text", "y"}}})},
            {"answer", Json{{"correct_option_labels", {"Q1-B"}}}}}});
  unit["vocabulary"] = Json::array({Json{{"word", "rain"}, {"definition_ar", "مطر"}, {"synonyms", {"shower"}}}});
  unit["concept_verification"] = Json::array({Json{{"statement", "Snow is cold."}, {"is_true", true}}});
  unit["terminology_find_replace"] = Json::array({Json{{"paragraph", "It is sunny."},
                                                       {"word_bank", {"rainy"}},
                                                       {"answer_key", Json::array({Json{{"replacement", "rainy"}}})}}});
  unit["novel_questions"] = Json::array({Json{{"question_text", "Why did it rain?"}, {"model_answer_en", "Clouds."}}});
  unit["questions"] =
      Json::array({Json{{"item_type", "reorder"}, {"tokens", {"it", "rains"}}, {"model_answer", "It rains."}},
                   Json{{"item_type", "listening"},
                        {"teacher_script", "Listen."},
                        {"items", Json::array({Json{{"statement", "It rains."}, {"is_true", true}}})}}});
  unit["reading_comprehension"] =
      Json{{"title", "Clouds"},
           {"passage", "Clouds bring rain."},
           {"critical_thinking", Json::array({Json{{"question_text", "What?"}, {"model_answer_en", "Rain."}}})}};
  Json bank = {{"units", Json::array({unit, Json{{"unit_number", 2}, {"title", "Sun"}, {"mcqs", {goodMcq("m2")}}}})}};
  bank["sample_mock_exams"] = Json::array({Json{
      {"total_marks", 20},
      {"sections",
       Json::array({Json{{"section_id", "box_fill"},
                         {"word_bank", {"hot", "cold"}},
                         {"text", "A ____ day."},
                         {"questions", Json::array({Json{{"blank_number", 1}, {"correct_answer_text", "hot"}}})}}})}}});
  bank["assessment_book"] =
      Json{{"exercises", Json::array({Json{{"unit_number", 1},
                                           {"item_type", "punctuation"},
                                           {"items", Json::array({Json{{"question_text", "its raining"},
                                                                       {"model_answer", "It's raining."}}})}}})}};
  const QByteArray document = json::dump(bank);

  const QList<QByteArray> cases = json_mutations::of(document, 20240611, 2400);
  for (qsizetype i = 0; i < cases.size(); ++i) {
    QuestionBankHubService::resetForTesting();
    ComprehensiveCurriculumBank::resetForTesting();
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(builtIn_);
    lines_.clear();
    writeAsset("primary4_english4_comprehensive_bank.json", cases[i]);

    const QList<BankUnit> units = load("primary4");
    ASSERT_FALSE(units.isEmpty()) << "case " << i;
    runTask(QuestionBankHubService::ensureExamBankMerged());
    // Built-in units carry no bank object; taking them, or leaving a unit out, is said.
    const bool allRead = std::all_of(units.begin(), units.end(), [](const BankUnit &u) { return !u.raw.empty(); });
    if (!allRead) {
      ASSERT_FALSE(linesWith(QStringLiteral("primary4")).isEmpty())
          << "case " << i << ": " << cases[i].left(400).toStdString() << lines_.join(QLatin1Char(10)).toStdString();
    }

    for (const UnitRef &merged : ComprehensiveCurriculumBank::getUnitsForGrade("p4")) {
      ASSERT_EQ(rawJsonAmong(printedTexts(*merged)), QStringList())
          << "case " << i << ": " << cases[i].left(300).toStdString();
    }
  }
}
