// The revision sheet records: copies that change only what they are given, the theme colours
// and the nine grade choices in their fixed order.
#include <gtest/gtest.h>

#include "curriculum/unit_revision_sheet_model.h"
#include "sheet_fixture.h"

namespace {

TEST(UnitRevisionSheetModelTest, CopiesChangeOnlyTheGivenMembers) {
  UnitRevisionSheetModel sheet = sheet_fixture::sheet(QStringLiteral("prep2"), 4, {"trend", "coding"}, 3);
  sheet.writingTips = {QStringLiteral("tip")};
  EXPECT_EQ(sheet.copyWith({}), sheet);

  const UnitRevisionSheetModel ink = sheet.copyWith({.theme = RevisionSheetTheme::inkSaverBw});
  EXPECT_EQ(ink.theme, RevisionSheetTheme::inkSaverBw);
  // The content lists are the very same lists, not copies of them.
  EXPECT_TRUE(ink.vocabRows.isSharedWith(sheet.vocabRows));
  EXPECT_TRUE(ink.drills.isSharedWith(sheet.drills));
  EXPECT_TRUE(ink.writingTips.isSharedWith(sheet.writingTips));

  const UnitRevisionSheetModel edited = sheet.copyWith({.teacherName = QStringLiteral("Mr. A"),
                                                        .fontScale = 1.1,
                                                        .includeWatermark = true,
                                                        .drills = QList<RevisionMcqDrill>{}});
  EXPECT_EQ(edited.teacherName, QStringLiteral("Mr. A"));
  EXPECT_DOUBLE_EQ(edited.fontScale, 1.1);
  EXPECT_TRUE(edited.includeWatermark);
  EXPECT_TRUE(edited.drills.isEmpty());
  EXPECT_EQ(edited.vocabRows, sheet.vocabRows);
  EXPECT_EQ(edited.unitNumber, 4);
}

TEST(UnitRevisionSheetModelTest, RowAndDrillCopiesChangeOnlyTheSelection) {
  RevisionVocabRow row = sheet_fixture::row(QStringLiteral("trend"));
  row.synonyms = {QStringLiteral("fashion")};
  const RevisionVocabRow off = row.copyWith(false);
  EXPECT_FALSE(off.selected);
  EXPECT_EQ(off.synonyms, row.synonyms);
  EXPECT_TRUE(off.antonyms.isEmpty());
  EXPECT_EQ(off.copyWith(true), row);

  RevisionMcqDrill drill = sheet_fixture::drill(1, 3, 7);
  EXPECT_EQ(drill.clampedCorrectIndex(), 2);
  drill.correctIndex = -1;
  EXPECT_EQ(drill.clampedCorrectIndex(), 0);
  EXPECT_FALSE(drill.copyWith(false).selected);
}

TEST(UnitRevisionSheetModelTest, ThemesAndGradeChoices) {
  EXPECT_EQ(RevisionSheetThemeX::pdfPrimary(RevisionSheetTheme::emeraldAcademy), QColor(0x065F46));
  EXPECT_EQ(RevisionSheetThemeX::pdfAccent(RevisionSheetTheme::purpleStudio), QColor(0x7C3AED));
  EXPECT_EQ(RevisionSheetThemeX::pdfSoftBg(RevisionSheetTheme::inkSaverBw), QColor(Qt::white));
  EXPECT_EQ(toString(RevisionSheetTheme::inkSaverBw), QStringLiteral("RevisionSheetTheme.inkSaverBw"));
  EXPECT_EQ(toString(RevisionSheetLayoutMode::fullBooklet), QStringLiteral("RevisionSheetLayoutMode.fullBooklet"));

  QStringList ids;
  for (const RevisionGradeOption &option : RevisionGradeOption::all()) ids << option.gradeId;
  EXPECT_EQ(ids, (QStringList{"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_bac", "sec3"}));
  EXPECT_EQ(RevisionGradeOption::all()[7].title, QStringLiteral(u"الصف الثاني الثانوي (البكالوريا)"));
  EXPECT_EQ(RevisionGradeOption::all()[0].stage, QStringLiteral(u"المرحلة الابتدائية"));
}

}  // namespace
