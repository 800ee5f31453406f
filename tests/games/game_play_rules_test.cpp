// The rules of play without screens: teams and their turns, the wheel's prizes, stars kept per
// game, the assignment report, the picker's group choice and typed names, the editor's entries,
// and which games the content is enough for.
#include <gtest/gtest.h>

#include <numbers>

#include "games/classroom_picker_rules.h"
#include "games/classroom_teams.h"
#include "games/game_catalogue.h"
#include "games/game_content_edits.h"
#include "games/game_result_report.h"
#include "games/game_stars_store.h"
#include "games/spin_wheel_rules.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_groups/teacher_group.h"

namespace {

// The checks build on each other: scores, turn and team count carry over from one block to the
// next, so the order of the steps matters.
TEST(ClassroomTeamsRules, ContextTurnsAwardsAndTheirLimits) {
  // Held by a pointer so that the teams can be destroyed at the end while a context made from them
  // is still in use.
  auto teams = std::make_unique<ClassroomTeams>();
  TeamSessionConfig fresh(teams.get(), QStringLiteral("prep2"), std::nullopt);
  ASSERT_EQ(fresh.teams().size(), 2);
  EXPECT_EQ(fresh.teams()[0].name, QStringLiteral(u"الأبطال"));
  EXPECT_EQ(fresh.teams()[1].name, QStringLiteral(u"الصقور"));
  fresh.awardCurrentTeam();
  EXPECT_EQ(teams->allTeams()[0].score, 20) << "an award without points gives the points per answer";

  teams->setTeamCount(3);
  // Index 2 is the last of three teams, so the next turn has to wrap round to 0.
  teams->setCurrentTeamIndex(2);
  TeamSessionConfig three(teams.get(), QStringLiteral("prep2"), std::nullopt);
  three.nextTurn();
  EXPECT_EQ(three.currentTeamIndex(), 0);
  EXPECT_EQ(teams->currentTeamIndex(), 0) << "the page's turn follows the context's";

  // 10 - 20 would be -10. The score is held at 0 instead.
  teams->awardTeamScore(1, 10);
  teams->awardTeamScore(1, -20);
  EXPECT_EQ(teams->allTeams()[1].score, 0) << "a score stops at 0";
  // Index 3 is the fourth slot. It exists in allTeams() although only three teams are active, so
  // the award has to be refused by the team count and not by the size of the list.
  teams->awardTeamScore(3, 50);
  EXPECT_EQ(teams->allTeams()[3].score, 0) << "a team outside the active ones is not awarded";

  teams->setCurrentTeamIndex(2);
  teams->setTeamCount(2);
  EXPECT_EQ(teams->currentTeamIndex(), 0) << "a turn beyond the new count goes back to the first team";

  // The first team still has its 20 from the opening award, so this makes a tie on purpose.
  teams->awardTeamScore(1, 20);
  const QList<ClassroomTeam> ranking = teams->ranking();
  EXPECT_EQ(ranking[0].score, 20);
  EXPECT_EQ(ranking[0].name, QStringLiteral(u"الأبطال")) << "equal scores keep slot order";

  // A name of spaces alone is ignored and the old name stays.
  teams->renameTeam(0, QStringLiteral("   "));
  EXPECT_EQ(teams->allTeams()[0].name, QStringLiteral(u"الأبطال"));
  teams->resetScores();
  EXPECT_EQ(teams->allTeams()[0].score, 0);

  // The context has to be made before the teams are destroyed. It keeps a list of its own, which
  // is why it can still give two teams afterwards.
  TeamSessionConfig orphan(teams.get(), QStringLiteral("prep2"), std::nullopt);
  teams.reset();
  orphan.awardCurrentTeam(50);  // the page is gone: dropped without a crash
  orphan.nextTurn();
  EXPECT_EQ(orphan.teams().size(), 2);
}

TEST(SpinWheelRulesTest, LandingPrizesAndStars) {
  constexpr double pi = std::numbers::pi;
  // The wheel has eight sectors of pi / 4, and turning it forward brings them up in falling order.
  // The expected values follow from 8 minus the whole sectors turned: pi / 2 is two, giving 6; a
  // hair less is still one, giving 7. Full turns change nothing, and 8 itself becomes 0.
  const struct {
    double angle;
    int sector;
  } landings[] = {{0, 0},      {8 * pi, 0},       {2 * pi + pi / 4, 7}, {2 * pi + pi / 2 - 1e-9, 7},
                  {pi / 2, 6}, {2 * pi - 1e-9, 1}};
  for (const auto &l : landings) EXPECT_EQ(SpinWheelRules::sectorIndexForAngle(l.angle), l.sector) << l.angle;
  // The fraction adds up to one turn to a fixed four: at 0.0 the wheel turns at least 8 pi, and
  // even at 0.999 it stays below 10 pi. The start angle of 1.0 is subtracted to leave the distance
  // turned.
  for (double u : {0.0, 0.5, 0.999}) {
    const double turned = SpinWheelRules::spinEndAngle(1.0, u) - 1.0;
    EXPECT_GE(turned, 8 * pi);
    EXPECT_LT(turned, 10 * pi);
  }
  // At sector 6 the second argument matters: 0 pays 100 and 600 pays 600. At sector 5 the same 600
  // pays 1000.
  EXPECT_EQ(SpinWheelRules::prize(6, 0), 100);
  EXPECT_EQ(SpinWheelRules::prize(6, 600), 600);
  EXPECT_EQ(SpinWheelRules::prize(5, 600), 1000);
  EXPECT_EQ(SpinWheelRules::soloStars(100), 1);
  EXPECT_EQ(SpinWheelRules::soloStars(400), 2);
  EXPECT_EQ(SpinWheelRules::soloStars(1000), 3);
  // The easing must start at 0 and end at exactly 1, or the wheel would jump at the start or stop
  // short of the angle its sector is read from.
  EXPECT_DOUBLE_EQ(SpinWheelRules::easeOut(0), 0);
  EXPECT_DOUBLE_EQ(SpinWheelRules::easeOut(1), 1);
}

class GameStarsAndReportTest : public PlatformTest {
 protected:
  // The hook is shared by the whole process, and one test installs a lambda that refers to its
  // local variables. Clearing it here keeps a later send from calling into variables that are
  // gone.
  void TearDown() override { GameResultReporter::resetForTesting(); }
};

TEST_F(GameStarsAndReportTest, BestStarsOnlyGrowAndOutliveARestart) {
  EXPECT_EQ(GameStarsStore::load(QStringLiteral("prep2"), 3).value(QStringLiteral("wheel")), 0);
  // The result tells whether a new best was stored: 2 beats the 0 of an unplayed game, while the 1
  // that follows does not beat 2.
  EXPECT_TRUE(GameStarsStore::saveBest(QStringLiteral("prep2"), 3, QStringLiteral("wheel"), 2));
  EXPECT_FALSE(GameStarsStore::saveBest(QStringLiteral("prep2"), 3, QStringLiteral("wheel"), 1));
  // Flushing must come first. The reset drops what is held in memory and so plays the part of a
  // restart; only what was written out can be read after it.
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();
  // The key is spelled out because stars already stored are found by it; changing its form would
  // lose them. The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(Preferences::getInt(QStringLiteral("game_stars_prep2_u3_wheel"), -1), 2);
  const QHash<QString, int> stars = GameStarsStore::load(QStringLiteral("prep2"), 3);
  EXPECT_EQ(stars.value(QStringLiteral("wheel")), 2);
  // Every game has an entry, also those never played, so the size equals the number of games in
  // the catalogue.
  EXPECT_EQ(stars.size(), 8);
  EXPECT_EQ(GameStarsStore::load(QStringLiteral("prep2"), 4).value(QStringLiteral("wheel")), 0)
      << "stars belong to one unit";
}

TEST_F(GameStarsAndReportTest, AReportGoesThroughTheHookAndSaysWhenItFails) {
  EXPECT_FALSE(GameResultReporter::reportFor(QStringLiteral("   "), QStringLiteral("x"), 2))
      << "a blank code reports nothing";
  // The code is trimmed, a blank name becomes the general word for a student, and the total is 3
  // although the last argument is 0.
  const GameResultReport report = *GameResultReporter::reportFor(QStringLiteral(" AB23CD "), QStringLiteral("  "), 0);
  EXPECT_EQ(report.assignmentCode, QStringLiteral("AB23CD"));
  EXPECT_EQ(report.studentName, QStringLiteral(u"طالب"));
  EXPECT_EQ(report.total, 3);

  EXPECT_EQ(runTask(GameResultReporter::send(report)), GameReportOutcome::noHook)
      << "no hook: not sent, and not said to be";
  QList<GameResultReport> received;
  bool fail = true;
  // The lambda refers to both variables, so changing fail later alters its answer without
  // installing it again.
  GameResultReporter::setHook([&](GameResultReport r) -> QCoro::Task<bool> {
    received.append(r);
    co_return !fail;
  });
  EXPECT_EQ(runTask(GameResultReporter::send(report)), GameReportOutcome::failed);
  EXPECT_NE(GameResultReporter::outcomeMessage(GameReportOutcome::failed, report),
            GameResultReporter::outcomeMessage(GameReportOutcome::sent, report));
  fail = false;
  EXPECT_EQ(runTask(GameResultReporter::send(report)), GameReportOutcome::sent);
  // Two entries, the failed attempt and the good one. The report sent before there was a hook is
  // not among them, so it was not kept for later.
  EXPECT_EQ(received, (QList<GameResultReport>{report, report}));
  GameResultReporter::setHook([](GameResultReport) -> QCoro::Task<bool> {
    throw std::runtime_error("offline");
    // Never reached, but needed: without a co_return the lambda would not be a coroutine, and the
    // exception would leave the call itself instead of arriving through the awaited task.
    co_return true;
  });
  EXPECT_EQ(runTask(GameResultReporter::send(report)), GameReportOutcome::failed) << "a hook that throws is a failure";
}

TeacherGroup pickerGroup(const char *id, const char *grade, const char *schedule) {
  TeacherGroup g;
  g.id = QString::fromLatin1(id);
  g.gradeId = QString::fromLatin1(grade);
  g.scheduleLabel = QString::fromUtf8(schedule);
  return g;
}

TEST(ClassroomPickerRulesTest, GroupChoiceAndTypedNames) {
  // A fixed Saturday keeps the test independent of the clock. Groups c and d meet on that day, a
  // and b on Sunday.
  const QDate saturday(2026, 12, 19);
  const QList<TeacherGroup> groups{pickerGroup("a", "prep1", "الأحد"), pickerGroup("b", "prep2", "الأحد"),
                                   pickerGroup("c", "prep2", "السبت"), pickerGroup("d", "sec1", "السبت")};
  // "-" stands for no group, so that a missing choice shows up as a plain mismatch.
  const auto choose = [&](const std::optional<QString> &preferred, const char *grade, bool weekday) {
    return ClassroomPickerRules::chooseGroup(groups, preferred, QString::fromLatin1(grade), saturday, weekday)
        .value_or("-");
  };
  EXPECT_EQ(choose(std::nullopt, "m2", false), "c") << "the grade's group meeting today comes before an earlier one";
  EXPECT_EQ(choose(QStringLiteral("gone"), "prep1", false), "a") << "an unknown preferred group is replaced";
  // A preferred group that exists wins even though it is of another grade and does not meet today.
  EXPECT_EQ(choose(QStringLiteral("b"), "prep1", false), "b");
  EXPECT_EQ(choose(std::nullopt, "p4", false), "a") << "no group of the grade: the first group";
  EXPECT_EQ(choose(std::nullopt, "p4", true), "c") << "the page also takes a group meeting today";
  EXPECT_FALSE(ClassroomPickerRules::chooseGroup({}, QStringLiteral("a"), {}, saturday, true));

  // Both the Latin and the Arabic comma separate names. Spaces are trimmed, and the empty pieces
  // after "Omar" are dropped.
  EXPECT_EQ(ClassroomPickerRules::splitQuickNames(QStringLiteral(u" Ali , Mona،  Omar,, ")),
            (QStringList{"Ali", "Mona", "Omar"}));
  EXPECT_TRUE(ClassroomPickerRules::splitQuickNames(QStringLiteral(u" , ، ,")).isEmpty());
}

TEST(GameContentEditsTest, DialogEntriesBecomeItemsOrNothing) {
  // The second row is empty and gets dropped, so the rows after it move up by one and the selected
  // row's index has to move with them.
  const QStringList rows{QStringLiteral("one"), QString(), QStringLiteral("three"), QStringLiteral("four")};
  // Row 3 is "four", which is at index 2 once the empty row is gone. With no id given, one is made
  // from the last argument, 42.
  const auto fourth = GameContentEdits::mcqFromFields(std::nullopt, QStringLiteral(" Q "), rows, 3, {}, 42);
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->options, (QStringList{"one", "three", "four"}));
  EXPECT_EQ(fourth->correctIndex, 2);
  EXPECT_EQ(fourth->id, QStringLiteral("custom_42"));
  EXPECT_EQ(GameContentEdits::mcqFromFields(std::nullopt, QStringLiteral("Q"), rows, 1, {}, 42)->correctIndex, 1)
      << "an empty selected row: its position clamped into the kept options";
  // Editing keeps the existing id. Index 5 is held to the last option, 3, and an empty category
  // becomes Vocabulary.
  const auto edited =
      GameContentEdits::mcqFromFields(QStringLiteral("bank9"), QStringLiteral("Q"), {"a", "b", "c", "d"}, 5, {}, 42);
  EXPECT_EQ(edited->id, QStringLiteral("bank9"));
  EXPECT_EQ(edited->correctIndex, 3);
  EXPECT_EQ(edited->category, QStringLiteral("Vocabulary"));
  // One filled row is too few for a question, so nothing comes back, just as when the question
  // text is blank.
  EXPECT_FALSE(GameContentEdits::mcqFromFields(std::nullopt, QStringLiteral("Q"), {"only", "", "", ""}, 0, {}, 1));
  EXPECT_FALSE(GameContentEdits::mcqFromFields(std::nullopt, QStringLiteral("  "), {"a", "b"}, 0, {}, 1));
  // The brackets mark where the gap goes and vanish along with the word. The answer is trimmed
  // before it is used.
  EXPECT_EQ(GameContentEdits::blankFromFields(QStringLiteral("I [like] apples."), QStringLiteral(" like "))->sentence,
            QStringLiteral("I _______ apples."));
  EXPECT_FALSE(GameContentEdits::blankFromFields(QStringLiteral("x"), QStringLiteral(" ")));
  EXPECT_FALSE(GameContentEdits::vocabFromFields(QStringLiteral("w"), QStringLiteral(""), {}));
  EXPECT_FALSE(GameContentEdits::trueFalseFromFields(QStringLiteral(" "), true, {}));
}

TEST(GameCatalogueTest, CategoriesWarmUpAndContentNeeds) {
  // The three categories below add up to 8 as 3 + 3 + 2, so adding a game means changing the total
  // and one category.
  EXPECT_EQ(GameCatalogue::games().size(), 8);
  EXPECT_EQ(GameCatalogue::gamesOf(GameCategory::vocabSpelling).size(), 3);
  EXPECT_EQ(GameCatalogue::gamesOf(GameCategory::speedGrammar).size(), 3);
  EXPECT_EQ(GameCatalogue::gamesOf(GameCategory::teamBattles).size(), 2);
  // An unknown id gives a real game instead of nothing, so a caller has to check the id itself if
  // the difference matters.
  EXPECT_EQ(GameCatalogue::game(QStringLiteral("unknown")).id, QStringLiteral("xo"));
  // Three games take turns, so number 3 starts again with the first.
  EXPECT_EQ((QStringList{GameCatalogue::warmUpGameId(0), GameCatalogue::warmUpGameId(1), GameCatalogue::warmUpGameId(2),
                         GameCatalogue::warmUpGameId(3)}),
            (QStringList{"speed60", "tfrace", "balloon", "speed60"}));
  GameContentBundle empty;
  for (const GameDefinition &game : GameCatalogue::games())
    EXPECT_FALSE(GameCatalogue::hasEnoughContent(empty, game.id)) << game.id.toStdString();
  GameContentBundle twoQuestions;
  // Two questions fall between the needs of two games: too few for the wheel, enough for
  // millionaire.
  twoQuestions.mcqs = {{"1", "q1", {"a", "b"}, 0, {}, {}}, {"2", "q2", {"a", "b"}, 0, {}, {}}};
  EXPECT_FALSE(GameCatalogue::hasEnoughContent(twoQuestions, QStringLiteral("wheel")));
  EXPECT_TRUE(GameCatalogue::hasEnoughContent(twoQuestions, QStringLiteral("millionaire")));
}

}  // namespace
