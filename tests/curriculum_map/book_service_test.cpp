// Book lookups by week and by lesson: official tasks, and where the book has none the Arabic
// notice and, when allowed, the three suggested tasks built from the unit's revision sheet.
#include <gtest/gtest.h>

#include "curriculum/assessment_book_service.h"
#include "sheet_fixture.h"

namespace {

using sheet_fixture::sheet;

QStringList idsOf(const QList<AssessmentItem> &items) {
  QStringList ids;
  for (const AssessmentItem &item : items) ids << item.id;
  return ids;
}

TEST(AssessmentBookLookup, AWeekTheBookCoversAnswersItsOfficialTasks) {
  const auto result = AssessmentBookService::forWeek(true, sheet(QStringLiteral("p4"), 1, {}), QStringLiteral("p4"), 1);
  EXPECT_TRUE(result.isOfficial);
  EXPECT_FALSE(result.isFallback);
  EXPECT_FALSE(result.noticeAr);
  EXPECT_TRUE(idsOf(result.items).contains(QStringLiteral("P4_AB_001")));
  for (const AssessmentItem &item : result.items) EXPECT_EQ(item.week, 1);
  int split = 0;
  for (AssessmentKind kind :
       {AssessmentKind::classroomPerformance, AssessmentKind::homework, AssessmentKind::weeklyQuiz})
    split += static_cast<int>(result.byKind(kind).size());
  EXPECT_EQ(split, result.items.size());
}

TEST(AssessmentBookLookup, AWeekBeyondThePublishedFilesGetsTaggedSuggestions) {
  const auto result =
      AssessmentBookService::forWeek(true, sheet(QStringLiteral("sec1"), 4, {"recycle"}, 6), QStringLiteral("sec1"), 9);
  EXPECT_FALSE(result.isOfficial);
  EXPECT_TRUE(result.isFallback);
  EXPECT_EQ(result.noticeAr,
            QString::fromUtf8("الملفات الرسمية المتاحة من الوزارة لـ الصف الأول الثانوي العام تغطي الأسابيع 1–7 "
                              "(الوحدات 1–3) فقط؛ تم توليد بنود الأسبوع 9 من بنك الوحدة وتوسيمها كمقترحة."));
  EXPECT_EQ(idsOf(result.items), (QStringList{"SEC1_FB_U4_W9_L1_CP", "SEC1_FB_U4_W9_L1_HW", "SEC1_FB_U4_W9_L1_WQ"}));
  for (const AssessmentItem &item : result.items) {
    EXPECT_FALSE(item.isOfficial);
    EXPECT_EQ(item.sourceNote, QStringLiteral(u"مقترح من بنك المنهج"));
    EXPECT_EQ(item.title, QStringLiteral("A Sustainable Future"));
    EXPECT_FALSE(item.questions.isEmpty());
  }
}

TEST(AssessmentBookLookup, NoticesOfGradesWithoutABookOrBeyondItsUnits) {
  const auto bac =
      AssessmentBookService::forWeek(false, sheet(QStringLiteral("sec2_bac"), 6, {}), QStringLiteral("bac"), 12);
  EXPECT_TRUE(bac.noticeAr->startsWith(
      QStringLiteral(u"كتاب التقييمات الرسمي لمسار البكالوريا المصرية (الصف الثاني الثانوي (البكالوريا المصرية))")));
  for (int week : {1, 7}) {
    const auto prep2 =
        AssessmentBookService::forWeek(true, sheet(QStringLiteral("prep2"), 1, {}), QStringLiteral("m2"), week);
    EXPECT_EQ(prep2.noticeAr,
              QStringLiteral(u"لا يتوفر كتاب أداءات وتقييمات رسمي صادر من الوزارة لـ الصف الثاني الإعدادي "
                             u"حتى الآن؛ يتم توليد بنود مقترحة من بنك الوحدة (الوحدة %1) وتُوسم بأنها غير رسمية.")
                  .arg((week - 1) / 2 + 1));
    EXPECT_TRUE(prep2.isFallback);
  }
}

TEST(AssessmentBookLookup, ALessonWithoutATaskEstimatesItsWeekFromTheUnit) {
  const auto result =
      AssessmentBookService::forLesson(true, sheet(QStringLiteral("prep1"), 2, {}), QStringLiteral("prep1"), 7, 2);
  EXPECT_FALSE(result.isOfficial);
  EXPECT_TRUE(result.isFallback);
  ASSERT_TRUE(result.noticeAr);
  EXPECT_TRUE(result.noticeAr->startsWith(
      QStringLiteral(u"لم يُدرج بند رسمي منفرد لـ الوحدة 2 - الدرس 7 في كتاب الصف الأول الإعدادي؛")));
  // The unit's task with the nearest lesson number is in week 4, the week of its last lessons.
  ASSERT_EQ(result.items.size(), 3);
  EXPECT_EQ(result.items[0].id, QStringLiteral("PREP1_FB_U2_W4_L7_CP"));
}

TEST(AssessmentBookLookup, SuggestionsWaitForPermission) {
  const auto result =
      AssessmentBookService::forLesson(false, sheet(QStringLiteral("sec3"), 1, {}), QStringLiteral("sec3"), 1, 1);
  EXPECT_FALSE(result.isOfficial);
  EXPECT_FALSE(result.isFallback);
  EXPECT_TRUE(result.noticeAr);
  EXPECT_TRUE(result.items.isEmpty());
}

TEST(AssessmentBookLookup, SuggestedTasksStartAtDifferentDrillsEachWeekAndLesson) {
  // Lesson 3 of a four-lesson unit 1 is taught in week 2. Week 2, lesson 3 and ten drills:
  // classwork takes drills 8, 9, 0, the quiz 1 to 4, homework 4.
  UnitRevisionSheetModel s = sheet(QStringLiteral("sec3"), 1, {"trend"}, 10);
  const auto result = AssessmentBookService::forLesson(true, s, QStringLiteral("sec3"), 3, 1);
  ASSERT_EQ(result.items.size(), 3);
  const auto prompts = [](const AssessmentItem &item) {
    QStringList out;
    for (const AssessmentQuestion &q : item.questions) out << q.prompt;
    return out;
  };
  EXPECT_EQ(result.items[0].week, 2);
  EXPECT_EQ(prompts(result.items[0]), (QStringList{"Drill 8 ....", "Drill 9 ....", "Drill 0 ...."}));
  EXPECT_EQ(prompts(result.items[2]), (QStringList{"Drill 1 ....", "Drill 2 ....", "Drill 3 ....", "Drill 4 ...."}));
  ASSERT_EQ(result.items[1].questions.size(), 2);
  EXPECT_EQ(result.items[1].questions[1].prompt, QStringLiteral("Drill 4 ...."));
  EXPECT_EQ(result.items[1].questions[1].answer, QStringLiteral("d4o1"));
  EXPECT_DOUBLE_EQ(result.items[2].totalMarks, 4.0);
}

TEST(AssessmentBookLookup, ASheetWithoutDrillsGetsWritingTasks) {
  const auto withWords = AssessmentBookService::forLesson(true, sheet(QStringLiteral("sec3"), 2, {"robot", "industry"}),
                                                          QStringLiteral("sec3"), 1, 2);
  ASSERT_EQ(withWords.items.size(), 3);
  for (int i : {0, 2}) {
    ASSERT_EQ(withWords.items[i].questions.size(), 1);
    const AssessmentQuestion &q = withWords.items[i].questions[0];
    EXPECT_EQ(q.format, AssessmentQuestionFormat::writing);
    EXPECT_DOUBLE_EQ(q.marks, 2.0);
    EXPECT_TRUE(q.prompt.startsWith(QStringLiteral("Write two meaningful sentences using \"")));
  }
  EXPECT_TRUE(withWords.items[1].questions[0].prompt.startsWith(
      QStringLiteral("Use the following lesson vocabulary in sentences of your own: ")));

  // A sheet without rows still gets a vocabulary question from the lesson's own words.
  const auto bare =
      AssessmentBookService::forLesson(true, sheet(QStringLiteral("sec3"), 2, {}), QStringLiteral("sec3"), 1, 2);
  EXPECT_EQ(bare.items[1].questions[0].marks, 2.0);
}

}  // namespace
