// The English quiz's questions: the stage of a grade, the pool of a stage and grade with the
// curriculum items turned and keyed, the choice by skill and count, and a finished quiz in the log.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "students/activity_log_service.h"
#include "study_tools/english_quiz.h"
#include "study_tools/english_quiz_run.h"
#include "support/test_root.h"

namespace {
using namespace english_quiz;

// Grade and title are the same for each unit because the generated explanation quotes them. The
// number matters too: it takes part in how far an item's options are turned.
UnitRef quizUnit(int number, QList<Json> mcqs) {
  auto unit = std::make_shared<ModernUnitData>();
  unit->gradeId = QStringLiteral("p5");
  unit->gradeNameAr = QStringLiteral(u"الصف الخامس الابتدائي");
  unit->unitNumber = number;
  unit->unitTitleEn = QStringLiteral("Unit Title");
  unit->mcqs = std::move(mcqs);
  return unit;
}

// The key is a Json value, not an int, so a test can pass text or a number out of range. Without a
// focus the field is left out altogether instead of being stored empty.
Json quizItem(const char *q, const QStringList &options, Json correct = 0, const char *focus = nullptr) {
  Json item = {{"q", q}, {"options", json::fromStringList(options)}, {"correct", correct}};
  if (focus) item["focus"] = focus;
  return item;
}

class EnglishQuizTest : public PlatformTest {};

TEST_F(EnglishQuizTest, BuiltInPoolHoldsTwentyRowsPerStageWithTheirSkills) {
  const QList<QuizQuestion> &pool = builtInPool();
  ASSERT_EQ(pool.size(), 80);
  struct Counts {
    QString stage;
    int grammar, vocabulary, skills;
  };
  // Each row's three counts add up to 20, and four stages of 20 make the 80 above. A question with
  // an unknown stage or skill would therefore leave some count short.
  for (const Counts &c : QList<Counts>{{kindergartenStage(), 8, 5, 7},
                                       {primaryStage(), 14, 4, 2},
                                       {preparatoryStage(), 14, 5, 1},
                                       {secondaryStage(), 14, 4, 2}}) {
    int g = 0, v = 0, s = 0;
    for (const QuizQuestion &q : pool) {
      if (q.stage != c.stage) continue;
      // Later tests pick a wrong answer as (correctIndex + 1) % 4, which relies on four options.
      ASSERT_EQ(q.options.size(), 4) << q.q.toStdString();
      ASSERT_FALSE(q.explanationAr.isEmpty()) << q.q.toStdString();
      // A comparison adds 1 when true and 0 when false.
      g += q.skill == grammarSkill();
      v += q.skill == vocabularySkill();
      s += q.skill == skillsSkill();
    }
    EXPECT_EQ(std::make_tuple(g, v, s), std::make_tuple(c.grammar, c.vocabulary, c.skills)) << c.stage.toStdString();
  }
}

TEST_F(EnglishQuizTest, StageOfAGrade) {
  // Spaces around the id and the case of its letter do not matter. An id that fits no other stage,
  // such as "general" or "p7", comes out as secondary.
  const QList<std::pair<QString, QString>> cases = {
      {"kg", kindergartenStage()}, {" P4 ", primaryStage()},      {"p1", primaryStage()},  {"m2", preparatoryStage()},
      {"s1", secondaryStage()},    {"general", secondaryStage()}, {"p7", secondaryStage()}};
  for (const auto &[grade, stage] : cases) EXPECT_EQ(stageForGradeId(grade), stage) << grade.toStdString();
}

TEST_F(EnglishQuizTest, CurriculumItemsAreTurnedKeyedAndUsedOnce) {
  // Key 7 lies past the four options and is brought back to the last one, so "d" is expected as
  // the answer further down.
  Json bigKey = quizItem("Big key?", {"a", "b", "c", "d"}, 7);
  bigKey["explanation_ar"] = " ";  // blank: the general explanation stands in
  const UnitList units = {
      quizUnit(1, {quizItem("First?", {"W", "X", "Y", "Z"}, 0), quizItem("Three options?", {"a", "b", "c"}),
                   quizItem("Text key?", {"a", "b", "c", "d"}, "2"), bigKey}),
      quizUnit(2, {quizItem("first?", {"a", "b", "c", "d"}), quizItem("Second?", {"W", "X", "Y", "Z"}, 0, "Idioms"),
                   quizItem("She ___ to school every day.", {"go", "goes", "going", "went"}, 1)}),
  };
  // Curriculum items come first, so when a question repeats, the earlier copy stays and the
  // built-in row is the one dropped. "first?" repeats "First?" because case is ignored in the
  // comparison.
  const QList<QuizQuestion> pool = buildFullPool(primaryStage(), units);
  // 3 of unit 1 (one skipped), 2 of unit 2 (one repeats "First?"), then 19 primary rows (one repeats).
  ASSERT_EQ(pool.size(), 3 + 2 + 19);
  // The options are turned right by one place, so the key that pointed at W moves from 0 to 1. If
  // the options turned without the key, a wrong option would be marked as right.
  EXPECT_EQ(pool[0].options, (QStringList{"Z", "W", "X", "Y"}));
  EXPECT_EQ(pool[0].correctIndex, 1);
  EXPECT_EQ(pool[1].q, QStringLiteral("Text key?"));
  // A key given as text is not read as a number; the first option counts as correct. The check
  // goes by the option's text because turning has moved its index.
  EXPECT_EQ(pool[1].options.at(pool[1].correctIndex), QStringLiteral("a"));
  EXPECT_EQ(pool[2].options.at(pool[2].correctIndex), QStringLiteral("d"));
  // Turned right by three places. In both checked cases the turn equals unit number plus position,
  // 1 + 0 and 2 + 1, and the skipped repeat at position 0 still takes up its place.
  EXPECT_EQ(pool[3].options, (QStringList{"X", "Y", "Z", "W"}));  // unit 2, position 1
  EXPECT_EQ(pool[3].q, QStringLiteral("Second?"));
  // Without a vocabulary focus the first half of a unit counts as vocabulary, the rest as grammar.
  EXPECT_EQ(pool[0].skill, vocabularySkill());
  // This item was the third of four in its unit, so it falls in the second half.
  EXPECT_EQ(pool[1].skill, grammarSkill());
  EXPECT_EQ(pool[2].skill, grammarSkill());
  EXPECT_EQ(pool[3].skill, vocabularySkill());  // its focus names idioms
  // The sentence is put together from the corrected answer's text, the unit's grade name and its
  // English title.
  EXPECT_EQ(pool[2].explanationAr,
            QStringLiteral(u"الإجابة الصحيحة هي (d) طبقاً لمنهج الصف الخامس الابتدائي (Unit Title)."));
  // Indexes 0 to 4 are the five curriculum questions, so 5 is the first built-in row.
  EXPECT_EQ(pool[5].stage, primaryStage());

  // Kindergarten takes no curriculum questions.
  EXPECT_EQ(buildFullPool(kindergartenStage(), units).size(), 20);
}

TEST_F(EnglishQuizTest, QuizIsChosenBySkillAndCount) {
  // With no units the pool is just the stage's 20 built-in rows.
  const QList<QuizQuestion> primary = buildFullPool(primaryStage(), {});
  const QList<QuizQuestion> skills = selectQuestions(primary, skillsSkill(), 10);
  // The count is an upper limit: primary has two skills questions, and the other eight are not
  // filled up from other skills.
  ASSERT_EQ(skills.size(), 2);
  EXPECT_TRUE(skills[0].q.startsWith(QStringLiteral("Choose the correct punctuation")));
  EXPECT_TRUE(skills[1].q.startsWith(QStringLiteral("What time do you wake up?")));

  EXPECT_EQ(selectQuestions(primary, kAllSkills, 10).size(), 10);
  EXPECT_EQ(selectQuestions(primary.mid(0, 12), kAllSkills, 15).size(), 12);
  EXPECT_EQ(selectQuestions(primary, kAllSkills, 999).size(), 20);
  // A skill no question has gives the whole pool.
  EXPECT_EQ(selectQuestions(buildFullPool(kindergartenStage(), {}).mid(0, 1), skillsSkill(), 10).size(), 1);
  // Shuffling keeps the questions, in another order.
  const QList<QuizQuestion> shuffled = selectQuestions(primary, kAllSkills, 999, 42);
  // Asserted, not expected, because the loop below indexes 20 entries of both lists.
  ASSERT_EQ(shuffled.size(), 20);
  QStringList a, b;
  for (int i = 0; i < 20; ++i) {
    a << primary[i].q;
    b << shuffled[i].q;
  }
  // The order has to be compared before the sorts, which destroy it. After them, equal lists show
  // that no question was lost or doubled.
  EXPECT_NE(a, b);
  b.sort();
  a.sort();
  EXPECT_EQ(a, b);
}

TEST_F(EnglishQuizTest, ResultFigures) {
  struct Case {
    int score, total, percent;
    QString message;
  };
  // The rows cover each message: 80 already earns the higher praise while 70 does not, and 2 of 3
  // is 66.7, which rounds up to 67.
  for (const Case &c :
       QList<Case>{{10, 10, 100, QStringLiteral(u"ممتاز يا بطل! علامة كاملة")},
                   {8, 10, 80, QStringLiteral(u"أداء متميز جداً! اقتربت من العلامة الكاملة")},
                   {7, 10, 70, QStringLiteral(u"أداء جيد! راجع الأخطاء بالأسفل لتثبيت القواعد")},
                   {2, 3, 67, QStringLiteral(u"أداء جيد! راجع الأخطاء بالأسفل لتثبيت القواعد")},
                   {4, 10, 40, QStringLiteral(u"محاولة جيدة! راجع الشرح التفصيلي أو اسأل أمين المكتبة")}}) {
    EXPECT_EQ(percent(c.score, c.total), c.percent);
    EXPECT_EQ(resultMessage(c.score, c.total), c.message);
  }
  // An empty quiz gives 0 percent instead of dividing by zero.
  EXPECT_EQ(percent(0, 0), 0);
}

TEST_F(EnglishQuizTest, AFinishedQuizIsLoggedOnceWithTheFirstAnswersOnly) {
  const QList<QuizQuestion> questions = selectQuestions(buildFullPool(preparatoryStage(), {}), grammarSkill(), 2);
  EnglishQuizRun run(questions, resultTitle(preparatoryStage(), grammarSkill()));
  run.submit(questions[0].correctIndex);
  // If this wrong answer replaced the first, the score would fall back to 0.
  run.submit((questions[0].correctIndex + 1) % 4);  // a second tap changes nothing
  EXPECT_EQ(run.score(), 1);
  run.next();
  // One place past the right option, wrapping from the last to the first, is wrong whatever the
  // key is.
  run.submit((questions[1].correctIndex + 1) % 4);
  // This step leaves the second and last question and finishes the run. The one after it shows
  // that moving on again adds no second record.
  run.next();
  run.next();
  ASSERT_TRUE(run.finished());
  // One quiz with an average of 50 percent: one right out of two.
  EXPECT_EQ(ActivityLogService::getQuizStats(), std::make_pair(1, 50));
  const QList<ActivityEntry> logs = ActivityLogService::getLogs();
  ASSERT_EQ(logs.size(), 1);
  EXPECT_EQ(logs[0].title, QStringLiteral(u"اجتياز اختبار إلكتروني (المرحلة الإعدادية (قواعد Grammar))"));
}
}  // namespace
