// The revision sheets of the shipped content as the preparation studio reads them: every word a
// lesson of the curriculum map teaches reaches the lesson's flashcards and plan as a row of its
// own, with the Arabic meaning its unit's bank gives it, never the sheet's stand-ins; and every
// grammar lesson's plan teaches a structure its own unit states.
#include <gtest/gtest.h>

#include <algorithm>

#include "curriculum/curriculum_map_service.h"
#include "worksheet_fixture.h"

namespace {

class ShippedSheetsTest : public worksheet_fixture::WorksheetTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("TARNAVELO_ASSETS")) GTEST_SKIP() << "needs the shipped banks";
    AssetBundle::setRootForTesting(qEnvironmentVariable("TARNAVELO_ASSETS"));
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
  }
};

bool isStandIn(const QString &meaning) {
  return meaning.trimmed().isEmpty() || meaning.startsWith(QStringLiteral(u"مفردة أساسية في")) ||
         meaning.startsWith(QStringLiteral(u"كلمة محورية في"));
}

TEST_F(ShippedSheetsTest, EveryLessonWordReachesItsLessonWithItsMeaning) {
  QStringList faults;
  int words = 0;
  for (const CurriculumGradeMap &grade : CurriculumMapService::allGradeMaps()) {
    for (const CurriculumUnitMap &unit : grade.units) {
      const UnitRevisionSheetModel sheet = load(grade.gradeId, unit.number);
      for (const CurriculumLesson &lesson : unit.lessons) {
        const QList<RevisionVocabRow> rows = CurriculumMapService::vocabForLesson(sheet, lesson);
        for (const QString &word : lesson.vocabulary) {
          ++words;
          const auto row = std::find_if(rows.begin(), rows.end(), [&word](const RevisionVocabRow &r) {
            return r.word.trimmed().compare(word.trimmed(), Qt::CaseInsensitive) == 0;
          });
          if (row == rows.end() || isStandIn(row->meaningAr))
            faults << QStringLiteral("%1 unit %2 lesson %3: %4 = %5")
                          .arg(grade.gradeId)
                          .arg(unit.number)
                          .arg(lesson.number)
                          .arg(word, row == rows.end() ? QStringLiteral("(no row)") : row->meaningAr);
        }
      }
    }
  }
  EXPECT_GT(words, 1000);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " lesson words without their meaning:\n"
                                << faults.mid(0, 40).join(u'\n').toStdString();
}

// A grammar lesson's plan lists the structure its unit's content teaches, not a line made up from
// the lesson's own focus beside the exam traps of another structure: the map and the unit's bank
// agree on what the lesson teaches.
TEST_F(ShippedSheetsTest, EveryGrammarLessonFindsItsStructureInItsUnit) {
  QStringList faults;
  int lessons = 0;
  for (const CurriculumGradeMap &grade : CurriculumMapService::allGradeMaps()) {
    for (const CurriculumUnitMap &unit : grade.units) {
      const UnitRevisionSheetModel sheet = load(grade.gradeId, unit.number);
      for (const CurriculumLesson &lesson : unit.lessons) {
        if (lesson.type != CurriculumLessonType::listeningAndGrammar) continue;
        ++lessons;
        const QList<RevisionGrammarPoint> points = CurriculumMapService::grammarForLesson(sheet, lesson);
        const bool stated = std::any_of(points.begin(), points.end(), [&sheet](const RevisionGrammarPoint &p) {
          return !p.isTrap && sheet.grammarPoints.contains(p);
        });
        if (!stated)
          faults << QStringLiteral("%1 unit %2 lesson %3: %4")
                        .arg(grade.gradeId)
                        .arg(unit.number)
                        .arg(lesson.number)
                        .arg(lesson.languageFocus.join(QStringLiteral(" | ")));
      }
    }
  }
  EXPECT_GT(lessons, 50);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " grammar lessons whose unit does not teach their structure:\n"
                                << faults.join(u'\n').toStdString();
}

}  // namespace
