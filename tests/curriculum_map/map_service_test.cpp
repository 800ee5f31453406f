// The map's lookups, walks, teaching calendar, lesson of the week and a lesson's share of a
// revision sheet.
#include <gtest/gtest.h>

#include "curriculum/curriculum_map_service.h"
#include "platform/core/clock.h"
#include "sheet_fixture.h"
#include "support/test_root.h"

namespace {

using sheet_fixture::row;
using sheet_fixture::sheet;

class MapServiceTest : public PlatformTest {
 protected:
  void onDate(int year, int month, int day) {
    Clock::setFixedNowForTesting(QDateTime(QDate(year, month, day), QTime(9, 0)));
  }
};

TEST_F(MapServiceTest, TeachingWeekFollowsTheSchoolCalendar) {
  const struct {
    int month, day, week;
  } cases[] = {{9, 19, 1}, {9, 20, 1}, {9, 27, 2}, {12, 5, 11}, {12, 6, 12}, {1, 15, 12},
               {2, 7, 1},  {2, 8, 1},  {2, 15, 2}, {6, 30, 12}, {8, 15, 1},  {4, 26, 12}};
  for (const auto &c : cases) {
    onDate(2026 + (c.month < 9 ? 1 : 0), c.month, c.day);
    EXPECT_EQ(CurriculumMapService::currentAcademicWeek(), c.week) << c.month << "/" << c.day;
  }
}

TEST_F(MapServiceTest, RecommendedLessonIsTheFirstTaughtThisWeekOrLater) {
  onDate(2026, 10, 5);  // week 3
  EXPECT_EQ(CurriculumMapService::recommendedLessonFor(QStringLiteral("p4")), (CurriculumRecommendedLesson{1, 2, 3}));
  EXPECT_EQ(CurriculumMapService::recommendedLessonFor(QStringLiteral("sec1")), (CurriculumRecommendedLesson{5, 1, 3}));
  onDate(2026, 12, 20);  // week 12
  EXPECT_EQ(CurriculumMapService::recommendedLessonFor(QStringLiteral("p4")), (CurriculumRecommendedLesson{3, 6, 12}));
  // Aliases reach the same grade.
  EXPECT_EQ(CurriculumMapService::recommendedLessonFor(QStringLiteral(" primary4 ")),
            (CurriculumRecommendedLesson{3, 6, 12}));
}

TEST_F(MapServiceTest, WalksStepAcrossUnitsAndStopAtTheEnds) {
  const QString p4 = QStringLiteral("p4");
  EXPECT_EQ(CurriculumMapService::nextSequentialLesson(p4, 1, 5), (CurriculumLessonRef{1, 2}));
  EXPECT_EQ(CurriculumMapService::nextSequentialLesson(p4, 1, 2), (CurriculumLessonRef{3, 1}));
  EXPECT_FALSE(CurriculumMapService::nextSequentialLesson(p4, 6, 3));
  EXPECT_FALSE(CurriculumMapService::nextSequentialLesson(p4, 1, 9));
  EXPECT_EQ(CurriculumMapService::previousSequentialLesson(p4, 2, 1), (CurriculumLessonRef{5, 1}));
  EXPECT_FALSE(CurriculumMapService::previousSequentialLesson(p4, 1, 1));
  EXPECT_FALSE(CurriculumMapService::previousSequentialLesson(p4, 7, 1));
}

TEST_F(MapServiceTest, MissingUnitsAndLessonsFallBackToTheFirst) {
  const auto lesson = CurriculumMapService::lessonFor(QStringLiteral("p4"), 1, 9);
  ASSERT_TRUE(lesson);
  EXPECT_EQ(lesson->number, 1);
  const CurriculumUnitMap *unit = CurriculumMapService::unitFor(QStringLiteral("p4"), 7);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->number, 1);
  EXPECT_EQ(CurriculumMapService::lessonsFor(QStringLiteral("p4"), 7).size(), 5);
  // Unknown grades are read as p6.
  EXPECT_EQ(CurriculumMapService::gradeMapFor(QStringLiteral("nonsense")).gradeId, QStringLiteral("p6"));
}

TEST_F(MapServiceTest, ProgressCountsLessonsInTeachingOrder) {
  const CurriculumLessonProgress progress = CurriculumMapService::lessonProgress(QStringLiteral("prep1"), 2, 1);
  EXPECT_EQ(progress.position, 7);
  EXPECT_EQ(progress.total, 36);
  EXPECT_NEAR(progress.fraction, 0.194, 0.001);
  const CurriculumLessonProgress missing = CurriculumMapService::lessonProgress(QStringLiteral("prep1"), 2, 40);
  EXPECT_EQ(missing.position, 1);
  EXPECT_DOUBLE_EQ(missing.fraction, 1.0 / 36);
}

CurriculumLesson lessonWith(int number, const QStringList &words, const QStringList &focus = {}) {
  CurriculumLesson lesson;
  lesson.number = number;
  lesson.titleEn = QStringLiteral("Test Lesson");
  lesson.vocabulary = words;
  lesson.languageFocus = focus;
  return lesson;
}

QStringList wordsOf(const QList<RevisionVocabRow> &rows) {
  QStringList out;
  for (const RevisionVocabRow &r : rows) out << r.word;
  return out;
}

TEST_F(MapServiceTest, LessonVocabularyTakesMatchingRowsOnceAndAddsMissingWords) {
  const UnitRevisionSheetModel s = sheet(QStringLiteral("p4"), 1, {"healthy food", "eyes", "ears", "nose", "Tongue"});
  // "food" and "healthy" both match the first row; "apple" is new; "tongue" matches whatever the case.
  const QList<RevisionVocabRow> rows =
      CurriculumMapService::vocabForLesson(s, lessonWith(2, {"food", "healthy", " apple ", "tongue", "", "APPLE"}));
  EXPECT_EQ(wordsOf(rows).mid(0, 3), (QStringList{"healthy food", "apple", "Tongue"}));
  EXPECT_EQ(rows[1].meaningAr, QStringLiteral(u"مفردة أساسية في Test Lesson"));
  EXPECT_TRUE(rows[1].selected);
  // Topped up from the lesson's slice: five lessons share the five rows, one each.
  EXPECT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[3].word, QStringLiteral("eyes"));
}

// A lesson word takes the row of the same word even when an earlier row holds it, and another
// row only when the word begins a word of it: "oil" is no part of "soil".
TEST_F(MapServiceTest, LessonVocabularyTakesTheSameWordBeforeAWiderOne) {
  const UnitRevisionSheetModel s =
      sheet(QStringLiteral("p5"), 5, {"soil", "screen", "digital device", "screen time", "community"});
  const QList<RevisionVocabRow> rows =
      CurriculumMapService::vocabForLesson(s, lessonWith(1, {"oil", "Screen Time", "digital", "unity"}));
  EXPECT_EQ(wordsOf(rows).mid(0, 4), (QStringList{"oil", "screen time", "digital device", "unity"}));
  EXPECT_EQ(rows[0].meaningAr, QStringLiteral(u"مفردة أساسية في Test Lesson"));
  EXPECT_EQ(rows[3].meaningAr, QStringLiteral(u"مفردة أساسية في Test Lesson"));
}

TEST_F(MapServiceTest, LessonVocabularyCapsOnlyTheTopUp) {
  QStringList words;
  for (int i = 0; i < 8; ++i) words << QStringLiteral("word%1").arg(i);
  const UnitRevisionSheetModel s = sheet(QStringLiteral("p4"), 1, words);
  EXPECT_EQ(CurriculumMapService::vocabForLesson(s, lessonWith(1, words)).size(), 8);
  // Two words of its own, then the slice of lesson 3: rows 4 and 5 of eight over five lessons.
  const auto topped = CurriculumMapService::vocabForLesson(s, lessonWith(3, {"word0", "fresh"}));
  EXPECT_EQ(wordsOf(topped), (QStringList{"word0", "fresh", "word4", "word5"}));
}

TEST_F(MapServiceTest, LessonGrammarMatchesFocusLinesAndAddsTraps) {
  UnitRevisionSheetModel s = sheet(QStringLiteral("p4"), 1, {});
  s.grammarPoints = {
      {QStringLiteral("Present Simple"), QStringLiteral("Present simple with adverbs of frequency"), {}, false},
      {QStringLiteral(u"فخ امتحاني: sees"), QStringLiteral(u"he يأخذ s"), QStringLiteral("He sees."), true},
      {QStringLiteral(u"فخ امتحاني: hears"), QStringLiteral(u"شرح"), {}, true}};
  const auto points = CurriculumMapService::grammarForLesson(
      s, lessonWith(1, {},
                    {QStringLiteral("Present simple: I see (frequency)"), QStringLiteral("Be + adj"),
                     QStringLiteral("Questions: Do / Does")}));
  ASSERT_EQ(points.size(), 4);
  EXPECT_EQ(points[0].title, QStringLiteral("Present Simple"));
  // Short words match nothing: the whole line becomes its own point.
  EXPECT_EQ(points[1].title, QStringLiteral("Be + adj"));
  EXPECT_EQ(points[1].explanation, QStringLiteral("Be + adj"));
  EXPECT_FALSE(points[1].isTrap);
  EXPECT_EQ(points[2].title, QStringLiteral("Questions"));
  EXPECT_TRUE(points[3].isTrap);
  // Without focus lines and without traps the sheet's first two points answer.
  UnitRevisionSheetModel plain = s;
  plain.grammarPoints = {s.grammarPoints[0], s.grammarPoints[0], s.grammarPoints[0]};
  EXPECT_EQ(CurriculumMapService::grammarForLesson(plain, lessonWith(1, {})).size(), 2);
}

}  // namespace
