// The section plan of every form: each printed question is edited by exactly one listed
// section of the generator, whose marks label it, and the plan's questions are those the
// printed form numbers.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "exam_document/editable_exam_state.h"
#include "fixture_units.h"

TEST(ExamSectionPlan, EveryPrintedQuestionHasOneListedSection) {
  for (const char *grade : {"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_bac", "sec3", "kg"}) {
    for (bool advanced : {false, true}) {
      const std::string where = std::string(grade) + (advanced ? " advanced" : "");
      EditableExamState exam = fixtureState(QString::fromLatin1(grade), PoolSizes(), 1, advanced);
      const ExamSectionPlan plan = exam.sectionPlan();
      QMap<int, int> sectionsOf;
      for (const PlannedEditorSection &section : plan.editorSections) {
        if (!section.listed) continue;
        EXPECT_FALSE(section.rerolls.isEmpty()) << where;
        for (int q : section.questions) ++sectionsOf[q];
      }
      QSet<int> printed;
      for (const ExamBlockItem &block : exam.getActiveBlocks()) printed.insert(block.block.number);
      for (const PlannedQuestion &q : plan.questions) {
        EXPECT_NE(q.kind, ExamSectionKind::notPrinted) << where << " q" << q.number;
        EXPECT_TRUE(printed.contains(q.number)) << where << " q" << q.number;
        EXPECT_EQ(sectionsOf.value(q.number), 1) << where << " q" << q.number;
      }
      EXPECT_EQ(printed.size(), plan.questions.size()) << where;
    }
  }
}
