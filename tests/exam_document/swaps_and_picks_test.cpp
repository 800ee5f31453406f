// What the section editors' swap and bank buttons do to the paper, for every normal form: each
// selection a listed section re-rolls changes what the paper or its answer key prints when
// swapped, and when another bank item is picked into it. (The advanced forms print only some
// of what their literature section re-rolls; their edits are covered with the other edits.)
#include <gtest/gtest.h>

#include "exam_document/exam_section_plan.h"
#include "fixture_units.h"

namespace {

struct EditorOps {
  std::function<void(EditableExamState &)> swap;
  std::function<void(EditableExamState &)> pick;  // none where the editor has no bank sheet
};

// The other of the first two bank items.
qint64 other(qint64 current) { return current == 0 ? 1 : 0; }

EditorOps opsOf(ExamSelection selection) {
  using E = EditableExamState;
  switch (selection) {
    case ExamSelection::listening:
      return {[](E &e) { e.swapListening(); }, [](E &e) { e.selectListening(other(e.selectedListeningIndex)); }};
    case ExamSelection::mcqs:
      return {[](E &e) { e.swapMcq(0); }, [](E &e) { e.selectMcqFromBank(0, e.unit.mcqs.size() - 1); }};
    case ExamSelection::mrqs:
      return {[](E &e) { e.swapMrq(0); }, {}};
    case ExamSelection::boxFill:
      return {[](E &e) { e.swapBoxFill(); }, [](E &e) { e.selectBoxFill(other(e.selectedBoxFillIndex)); }};
    case ExamSelection::comprehension:
      return {[](E &e) { e.swapComprehension(); },
              [](E &e) { e.selectComprehension(other(e.selectedComprehensionIndex)); }};
    case ExamSelection::brackets:
      return {[](E &e) { e.swapBracket(0); }, [](E &e) { e.selectBracketFromBank(0, e.bracketBank().size() - 1); }};
    case ExamSelection::rewrite:
      return {[](E &e) { e.swapRewrite(0); }, {}};
    case ExamSelection::reorder:
      return {[](E &e) { e.swapReorder(0); }, {}};
    case ExamSelection::punctuation:
      return {[](E &e) { e.swapPunctuation(0); },
              [](E &e) { e.selectPunctuationFromBank(0, e.punctuationListPool().size() - 1); }};
    case ExamSelection::translations:
      return {[](E &e) { e.swapTranslation(0); }, {}};
    case ExamSelection::dialogue:
      return {[](E &e) { e.swapDialogue(); }, [](E &e) { e.selectDialogue(other(e.selectedDialogueIndex)); }};
    case ExamSelection::prep3Story:
      return {[](E &e) { e.swapPrep3Story(); }, [](E &e) { e.selectPrep3Story(other(e.selectedStoryIndex)); }};
    case ExamSelection::paragraph:
      return {[](E &e) { e.selectParagraph(other(e.selectedParagraphIndex)); },
              [](E &e) { e.selectParagraph(other(e.selectedParagraphIndex)); }};
  }
  return {};
}

QString printed(const EditableExamState &exam) {
  return exam.generateStudentPaperText() + QStringLiteral("\n---\n") + exam.generateModelAnswerText();
}

}  // namespace

TEST(SwapsAndPicks, EverySelectionASectionReRollsChangesThePaperOfEveryForm) {
  struct Form {
    const char *grade;
    bool advanced;
  };
  const Form forms[] = {{"p4", false},    {"p5", false},   {"p6", false},       {"prep1", false}, {"prep2", false},
                        {"prep3", false}, {"sec1", false}, {"sec2_bac", false}, {"sec3", false}};
  PoolSizes pools;
  pools.mcqs = 30;
  pools.reorder = 4;
  pools.mrqs = 4;
  pools.translations = 6;
  for (const Form &form : forms) {
    const EditableExamState start = fixtureState(QString::fromLatin1(form.grade), pools, 1, form.advanced);
    const QString before = printed(start);
    for (const PlannedEditorSection &section : start.sectionPlan().editorSections) {
      if (!section.listed) continue;
      for (ExamSelection selection : section.rerolls) {
        // The third secondary paper prints its set novel's own questions, whatever the list holds.
        if (QString::fromLatin1(form.grade) == u"sec3" && selection == ExamSelection::punctuation) continue;
        const std::string where = std::string(form.grade) + (form.advanced ? " advanced" : "") + " selection " +
                                  std::to_string(static_cast<int>(selection));
        const EditorOps ops = opsOf(selection);
        for (const auto &op : {ops.swap, ops.pick}) {
          if (!op) continue;
          EditableExamState exam = start;
          op(exam);
          EXPECT_NE(printed(exam), before) << where;
        }
      }
    }
  }
}
