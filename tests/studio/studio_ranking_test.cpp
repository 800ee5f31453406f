#include <QStringList>

#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "studio/studio_tool_catalogue.h"
#include "studio/teacher_studio_preferences.h"
#include "studio_fixture.h"

namespace {

struct RankCase {
  const char *why;
  TeacherTeachingTrack track;
  StudioUsageCounts counts;
  QStringList top;
};

class StudioRanking : public StudioTest, public testing::WithParamInterface<RankCase> {};

TEST_P(StudioRanking, RanksByUsesThenTheTracksOrderThenTheCatalogue) {
  const RankCase &c = GetParam();
  const QList<StudioToolItem> top =
      TeacherStudioPreferences::topTools(catalogue(), c.counts, TeacherStudioPreferences::excludedTools(c.track),
                                         TeacherStudioPreferences::preferredTools(c.track));
  EXPECT_EQ(idsOf(top), c.top) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, StudioRanking,
    testing::Values(RankCase{"no uses, school",
                             TeacherTeachingTrack::school,
                             {},
                             {"dictation", "exam_generator", "teacher_bank_codes", "communication_hub"}},
                    RankCase{"no uses, private groups",
                             TeacherTeachingTrack::privateGroups,
                             {},
                             {"communication_hub", "certificates", "flashcards", "lesson_games"}},
                    RankCase{"uses first, ties by the preferred order, then the first preferred tool without uses",
                             TeacherTeachingTrack::school,
                             {{"certificates", 2}, {"dictation", 2}, {"question_bank", 5}},
                             {"question_bank", "dictation", "certificates", "exam_generator"}},
                    RankCase{"equal counts outside the preferred order keep catalogue order",
                             TeacherTeachingTrack::school,
                             {{"english_dictionary", 3}, {"talking_dict", 3}},
                             {"talking_dict", "english_dictionary", "dictation", "exam_generator"}},
                    RankCase{"a tool the school stage offers never ranks there",
                             TeacherTeachingTrack::school,
                             {{"prep_plan", 9}},
                             {"dictation", "exam_generator", "teacher_bank_codes", "communication_hub"}},
                    RankCase{"the same count ranks it on the groups track",
                             TeacherTeachingTrack::privateGroups,
                             {{"prep_plan", 9}},
                             {"prep_plan", "communication_hub", "certificates", "flashcards"}},
                    RankCase{"the stage buttons' own ids are stored but never shown",
                             TeacherTeachingTrack::school,
                             {{"groups_ledger", 7}, {"revision_sheet", 7}},
                             {"dictation", "exam_generator", "teacher_bank_codes", "communication_hub"}}));

struct StoredCase {
  const char *why;
  QString stored;
  StudioUsageCounts counts;
  bool keptAside;
};

class StoredUsage : public StudioTest, public testing::WithParamInterface<StoredCase> {};

// A damaged ranking is kept aside and the tab goes on with no counts; the next use starts the
// entry again with that tool alone.
TEST_P(StoredUsage, ReadsCountsOrKeepsADamagedEntryAside) {
  const StoredCase &c = GetParam();
  Preferences::setString(TeacherStudioPreferences::usageKey, c.stored);
  EXPECT_EQ(TeacherStudioPreferences::loadUsageCounts(), c.counts) << c.why;
  const QString aside = preference_aside::asideKey(TeacherStudioPreferences::usageKey);
  EXPECT_EQ(Preferences::getString(aside).value_or(QString()), c.keptAside ? c.stored : QString()) << c.why;
  if (!c.keptAside) return;
  TeacherStudioPreferences::recordToolUsage(QStringLiteral("exam_generator"));
  EXPECT_EQ(Preferences::getString(TeacherStudioPreferences::usageKey), QStringLiteral(R"({"exam_generator":1})"))
      << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StoredUsage,
    testing::Values(StoredCase{"counts in first-counted order, reals truncated, null as 0",
                               QStringLiteral(R"({"dictation":3,"flashcards":2.9,"certificates":null})"),
                               {{"dictation", 3}, {"flashcards", 2}, {"certificates", 0}},
                               false},
                    StoredCase{"blank", QStringLiteral("  "), {}, false},
                    StoredCase{"a count written as text", QStringLiteral(R"({"dictation":"3"})"), {}, true},
                    StoredCase{"a list", QStringLiteral("[1,2]"), {}, true},
                    StoredCase{"cut off", QStringLiteral(R"({"dictation":3)"), {}, true}));

TEST_F(StudioTest, EachUseAddsOneAndKeepsTheFirstCountedOrder) {
  for (const char *id : {"dictation", "certificates", "dictation"})
    TeacherStudioPreferences::recordToolUsage(QString::fromLatin1(id));
  EXPECT_EQ(Preferences::getString(TeacherStudioPreferences::usageKey),
            QStringLiteral(R"({"dictation":2,"certificates":1})"));
}

}  // namespace
