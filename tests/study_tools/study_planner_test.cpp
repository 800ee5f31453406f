// The planner's tracks and its ticked steps across a restart; practice texts' direction rules.
#include <gtest/gtest.h>

#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "study_tools/practice_text.h"
#include "study_tools/study_planner.h"
#include "support/test_root.h"

namespace {
class StudyPlannerTest : public PlatformTest {};

TEST_F(StudyPlannerTest, TracksHoldTwelveStepsWithUniqueIds) {
  ASSERT_EQ(StudyPlanner::tracks().size(), 3);
  EXPECT_EQ(StudyPlanner::totalSteps(), 12);
  // Collected track by track, so the first and last ids also fix the order of the tracks.
  QStringList ids;
  for (const StudyTrack &track : StudyPlanner::tracks())
    for (const StudyTrackStep &step : track.steps) ids << step.id;
  // The return value is the number of entries removed, so 0 means no id repeats. Steps are ticked
  // and stored by id alone, and a repeated one would tick two steps together.
  EXPECT_EQ(ids.removeDuplicates(), 0);
  EXPECT_EQ(ids.first(), QStringLiteral("ph_1"));
  EXPECT_EQ(ids.last(), QStringLiteral("ps_4"));
}

TEST_F(StudyPlannerTest, TickedStepsKeepTheirOrderAcrossARestart) {
  QStringList ticked = StudyPlanner::loadProgress();
  EXPECT_TRUE(ticked.isEmpty());
  // Toggling changes the list passed in and also saves it, so no separate save is needed before
  // the restart.
  StudyPlanner::toggleStep(ticked, QStringLiteral("ph_1"));
  StudyPlanner::toggleStep(ticked, QStringLiteral("pr_2"));
  // The flush has to come before the reset: it writes out what is still pending, and the reset
  // then makes the next load read storage instead of memory.
  Preferences::flush();
  Preferences::resetForTesting();
  ticked = StudyPlanner::loadProgress();
  EXPECT_EQ(ticked, (QStringList{"ph_1", "pr_2"}));
  // Toggling a ticked step removes it and leaves the other in place.
  StudyPlanner::toggleStep(ticked, QStringLiteral("ph_1"));
  Preferences::flush();
  Preferences::resetForTesting();
  EXPECT_EQ(StudyPlanner::loadProgress(), QStringList{"pr_2"});
}

TEST_F(StudyPlannerTest, AnUnreadableListIsKeptAsideAndNothingIsTicked) {
  // A bare id is not the stored list format. The raw text moves to the aside key, so it is still
  // there after the planner starts from an empty list.
  Preferences::setString(QStringLiteral("study_planner_completed_v1"), QStringLiteral("ph_1"));
  EXPECT_TRUE(StudyPlanner::loadProgress().isEmpty());
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(QStringLiteral("study_planner_completed_v1"))),
            QStringLiteral("ph_1"));
}

TEST(PracticeTextTest, DirectionRules) {
  using namespace practice_text;
  struct Case {
    QString text;
    bool arabic;
  };
  // The first letter decides, and digits, spaces and punctuation before it are passed over. Text
  // with no letter at all is not Arabic.
  for (const Case &c : QList<Case>{{"", false},
                                   {"12 - ?!", false},
                                   {QStringLiteral(u"12 كلمة"), true},
                                   {QStringLiteral(u"Unit فهم"), false},
                                   {QStringLiteral(u"(ما) معنى"), true}})
    EXPECT_EQ(startsWithArabic(c.text), c.arabic) << c.text.toStdString();

  // U+2066 opens a left-to-right isolate and U+2069 closes it. Inside the pair, English keeps its
  // own order without disturbing the Arabic around it.
  const QString lri = QString(QChar(0x2066)), pdi = QString(QChar(0x2069));
  EXPECT_EQ(formatBidiArabic(QStringLiteral(u"نص عربي فقط")), QStringLiteral(u"نص عربي فقط"));
  // The isolate takes in the inner spaces and the closing full stop, but leaves the spaces next to
  // the Arabic outside.
  EXPECT_EQ(formatBidiArabic(QStringLiteral(u"نقول I am fine. دائماً")),
            QStringLiteral(u"نقول ") + lri + "I am fine." + pdi + QStringLiteral(u" دائماً"));
  // Quotation marks around the English stay with the Arabic sentence.
  EXPECT_EQ(formatBidiArabic(QStringLiteral(u"كلمة \"go\" هنا")),
            QStringLiteral(u"كلمة \"") + lri + "go" + pdi + QStringLiteral(u"\" هنا"));
  // A change of script ends the stretch even where no space separates the letters.
  EXPECT_EQ(formatBidiArabic(QStringLiteral(u"aب")), lri + "a" + pdi + QStringLiteral(u"ب"));
  // A bracket pair around an English stretch stays whole outside it, one inside stays inside.
  EXPECT_EQ(formatBidiArabic(QStringLiteral(u"هي (Scrolling) طبقاً لمنهج (Unit 1: Living (Well)).")),
            QStringLiteral(u"هي (") + lri + "Scrolling" + pdi + QStringLiteral(u") طبقاً لمنهج (") + lri +
                "Unit 1: Living (Well)" + pdi + QStringLiteral(u")."));
}
}  // namespace
