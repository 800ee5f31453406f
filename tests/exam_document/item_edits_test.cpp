// The section editors' operations on the exam, per grade family: a header edit reaches the
// title and marks the paper prints; a hand edit reaches the paper and its answer key; a sheet
// saved unchanged keeps what it does not show, or stores exactly its fields where it shows a
// whole item or a fixed number of fields; picks and toggles follow their rules.
#include <gtest/gtest.h>

#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "fixture_units.h"

using namespace exam_edits;

namespace {

struct Form {
  const char *grade;
  bool advanced;
};
const Form kForms[] = {{"p4", false},    {"p6", false},   {"prep1", false},    {"prep2", false},
                       {"prep3", false}, {"sec1", false}, {"sec2_bac", false}, {"sec3", false},
                       {"prep1", true},  {"prep3", true}, {"sec1", true}};

std::string nameOf(const Form &f) { return std::string(f.grade) + (f.advanced ? " advanced" : ""); }

PoolSizes fullPools() {
  PoolSizes sizes;
  sizes.mcqs = 30;
  sizes.reorder = 4;
  sizes.mrqs = 4;
  sizes.translations = 6;
  return sizes;
}

EditableExamState examOf(const Form &f) {
  return fixtureState(QString::fromLatin1(f.grade), fullPools(), 1, f.advanced);
}

// The main printed block of question n.
const ExamQuestionBlock *printedBlock(EditableExamState &exam, int n) {
  for (const ExamBlockItem &item : exam.getActiveBlocks())
    if (item.block.number == n && !item.block.isContinuationBlock) return &item.block;
  return nullptr;
}

QString paperAndKey(const EditableExamState &exam) {
  return exam.generateStudentPaperText() + QStringLiteral("\n---\n") + exam.generateModelAnswerText();
}

}  // namespace

TEST(ItemEdits, AHeaderEditReachesThePrintedTitleAndMarks) {
  for (const Form &form : kForms) {
    EditableExamState exam = examOf(form);
    const ExamSectionPlan plan = exam.sectionPlan();
    for (const PlannedEditorSection &section : plan.editorSections) {
      if (!section.listed) continue;
      for (int q : section.questions) {
        const QString title = QStringLiteral("Edited heading %1").arg(q);
        setHeading(exam, q, title, 40 + q);
        exam.toExamDocumentContent();
        const ExamQuestionBlock *block = printedBlock(exam, q);
        ASSERT_NE(block, nullptr) << nameOf(form) << " q" << q;
        EXPECT_EQ(block->title, title) << nameOf(form) << " q" << q;
        EXPECT_EQ(block->marks, 40 + q) << nameOf(form) << " q" << q;
        EXPECT_EQ(headingTitle(exam, q), title) << nameOf(form) << " q" << q;
      }
    }
  }
}

TEST(ItemEdits, TheThirdPreparatoryRewriteTitleStaysOneWithQuestionFour) {
  EditableExamState exam = fixtureState(QStringLiteral("prep3"));
  setHeading(exam, 4, QStringLiteral("4. Do as shown:"), 3);
  EXPECT_EQ(exam.q4RewriteTitle, QStringLiteral("4. Do as shown:"));
  EXPECT_EQ(exam.question(4).title, QStringLiteral("4. Do as shown:"));
  EditableExamState p6 = fixtureState(QStringLiteral("p6"));
  const QString own = p6.question(4).title;
  setHeading(p6, 4, QStringLiteral("4. Read:"), 7);
  EXPECT_EQ(p6.q4PassageTitle, QStringLiteral("4. Read:")) << "the primary passage prints its reading title";
  EXPECT_EQ(p6.question(4).title, own);
}

TEST(ItemEdits, MarksTextIsAnyWholeNumberElseTheOldMarks) {
  const std::pair<const char *, int> cases[] = {{"12", 12}, {" 7 ", 7}, {"0", 0},   {"abc", 5},
                                                {"", 5},    {"2.5", 5}, {"-3", -3}, {"99999999999", 5}};
  for (const auto &[text, marks] : cases) EXPECT_EQ(marksFromText(QString::fromLatin1(text), 5), marks) << text;
}

TEST(ItemEdits, HandEditsReachThePaperAndTheAnswerKey) {
  struct Case {
    Form form;
    const char *what;
    std::function<void(EditableExamState &)> edit;
    QStringList printed;  // texts the paper or its key now hold
  };
  const ChoiceDraft choice{
      QStringLiteral("  Which word fits here?  "),
      {QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"), QStringLiteral("delta")},
      2};
  const Case cases[] = {
      {{"p4", false},
       "mcq",
       [&](EditableExamState &e) { editMcq(e, 0, choice); },
       {"Which word fits here?", "charlie"}},
      {{"p4", false},
       "box fill",
       [](EditableExamState &e) {
         editBoxFill(e, {{"zebra", "yak", "", "", ""}, "The (1) met a (2).", {"zebra", "yak", "", ""}});
       },
       {"zebra", "The (1) met a (2)."}},
      {{"p4", false},
       "bracket",
       [](EditableExamState &e) {
         editBracket(e, 0, QStringLiteral("1. She (go) to school yesterday"), QStringLiteral("went"));
       },
       {"She .................. ( go ) to school yesterday.", "went"}},
      {{"p4", false},
       "punctuation",
       [](EditableExamState &e) {
         editPunctuation(e, 0, QStringLiteral("where is my bag"), QStringLiteral("Where is my bag?"));
       },
       {"where is my bag", "Where is my bag?"}},
      {{"p6", false},
       "listening",
       [](EditableExamState &e) {
         editListening(e, 1,
                       {QStringLiteral("1. Listen:"),
                        QStringLiteral("A new script."),
                        {{QStringLiteral("The sun is cold."), QStringLiteral("False")}, {}, {}, {}}});
       },
       {"The sun is cold.", "1. [ False ]"}},
      {{"p6", false},
       "writing",
       [](EditableExamState &e) {
         editWriting(e, 8,
                     {QStringLiteral("8. Write about:"),
                      QStringLiteral("My Best Holiday"),
                      QStringLiteral("7"),
                      {QStringLiteral("sea"), QStringLiteral("sun"), QString()},
                      QString()});
       },
       {"My Best Holiday", "sea"}},
      {{"prep1", false},
       "dialogue",
       [](EditableExamState &e) {
         editDialogue(e, {QStringLiteral("Ali: Where were you (1)?"), {QStringLiteral("yesterday")}});
       },
       {"Where were you (1)?", "yesterday"}},
      {{"prep1", false},
       "rewrite",
       [](EditableExamState &e) {
         editRewrite(e, 0, QStringLiteral("He is tall. (so)"), QStringLiteral("He is so tall."));
       },
       {"He is tall. (so)", "He is so tall."}},
      {{"prep1", false},
       "story",
       [](EditableExamState &e) {
         editPunctuation(e, 0, QStringLiteral("Why did Sam run?"), QStringLiteral("He was late."));
       },
       {"Why did Sam run?", "He was late."}},
      {{"prep1", false},
       "passage",
       [&](EditableExamState &e) {
         editPassage(e, {QStringLiteral("The Fair"),
                         QStringLiteral("The fair came to town."),
                         {choice, {}},
                         {{QStringLiteral("Who came?"), QStringLiteral("The fair.")}, {}, {}, {}}});
       },
       {"The fair came to town.", "Which word fits here?", "The fair."}},
      {{"prep3", false},
       "story block",
       [&](EditableExamState &e) {
         editStoryChoice(e, 0, choice);
         editStoryOpen(e, 0, {QStringLiteral("Why was the garden dry?"), QStringLiteral("No rain fell.")});
       },
       {"Which word fits here?", "Why was the garden dry?", "No rain fell."}},
      {{"sec1", false},
       "mcq",
       [&](EditableExamState &e) { editMcq(e, 0, choice); },
       {"Which word fits here?", "charlie"}},
      {{"sec1", false},
       "passage",
       [&](EditableExamState &e) {
         editPassage(e, {QStringLiteral("T"), QStringLiteral("Rivers run to the sea."), {choice}, {}});
       },
       {"Rivers run to the sea.", "Which word fits here?"}},
      {{"sec3", false}, "mcq", [&](EditableExamState &e) { editMcq(e, 0, choice); }, {"Which word fits here?"}},
      {{"sec1", true},
       "passage",
       [&](EditableExamState &e) {
         editPassage(e, {QStringLiteral("T"), QStringLiteral("Rivers run to the sea."), {choice}, {}});
       },
       {"Rivers run to the sea.", "Which word fits here?"}},
  };
  for (const Case &c : cases) {
    EditableExamState exam = examOf(c.form);
    const QString before = paperAndKey(exam);
    c.edit(exam);
    const QString after = paperAndKey(exam);
    for (const QString &text : c.printed) {
      EXPECT_FALSE(before.contains(text)) << nameOf(c.form) << " " << c.what << ": " << text.toStdString();
      EXPECT_TRUE(after.contains(text)) << nameOf(c.form) << " " << c.what << ": " << text.toStdString();
    }
  }
}

TEST(ItemEdits, SheetsSavedUnchangedKeepWhatTheyDoNotShow) {
  // The multiple-choice and dialogue sheets: six options and keys no sheet knows survive a save
  // that changes nothing.
  const Json mcq{{"q", "Pick one"}, {"options", {"a", "b", "c", "d", "e", "f"}}, {"correct", 1}, {"focus", "grammar"}};
  for (const Form &form : kForms) {
    EditableExamState exam = examOf(form);
    exam.selectedMcqs[0] = mcq;
    exam.selectedDialogue = Json{{"title", "D"}, {"text", "A: (1)\nB: (2)"}, {"answers", {"x", "y"}}};
    const EditableExamState before = exam;

    editMcq(exam, 0, choiceDraft(exam.selectedMcqs.at(0)));
    editDialogue(exam, dialogueDraft(exam.selectedDialogue));
    EXPECT_TRUE(exam == before) << nameOf(form);
    EXPECT_EQ(exam.selectedMcqs, before.selectedMcqs) << nameOf(form);
    EXPECT_EQ(exam.selectedDialogue, before.selectedDialogue) << nameOf(form);
  }
}

TEST(ItemEdits, SheetsOfFixedFieldsStoreExactlyThem) {
  // Seven box words and six answers, five listening items with a part, five guiding words, a
  // story choice of six options, and one-sentence items with a key no sheet knows.
  for (const Form &form : kForms) {
    EditableExamState exam = examOf(form);
    exam.selectedBoxFill = Json{{"name", "Box"},
                                {"box", {"w1", "w2", "w3", "w4", "w5", "w6", "w7"}},
                                {"text", "(1)"},
                                {"answers", {"a1", "a2", "a3", "a4", "a5", "a6"}}};
    const ListeningMode mode = listeningMode(exam.unit.gradeId);
    const bool tf = mode == ListeningMode::trueFalse;
    exam.listeningQuestions.clear();
    for (int i = 0; i < 5; ++i) {
      exam.listeningQuestions << Json{{"q", json::toStd(QStringLiteral("L%1").arg(i))},
                                      {"ans", tf ? "False" : "word"},
                                      {"part", "A"},
                                      {"is_true_false", tf ? "true" : "false"}};
    }
    exam.selectedParagraph = Json{{"title", "Topic"}, {"guiding", {"g1", "g2", "g3", "g4", "g5"}}, {"sample", "S."}};
    exam.selectedStory = Json{
        {"title", "Story"},
        {"mcqs", {Json{{"q", " Pick "}, {"options", {"a", "b", "c", "d", "e", "f"}}, {"correct", 1}, {"tag", "x"}}}}};
    exam.selectedBracketItems = {Json{{"raw", "He (go) home."}, {"ans", "went"}, {"source", "bank"}}};
    exam.selectedPunctuationItems = {Json{{"raw", "hi sam"}, {"ans", "Hi, Sam."}, {"source", "bank"}}};
    const int writing = exam.sectionPlan().firstQuestionOf(ExamSectionKind::writing);

    editBoxFill(exam, boxFillDraft(exam.selectedBoxFill));
    editListening(exam, 1, listeningDraft(exam, 1));
    editWriting(exam, writing, writingDraft(exam, writing));
    editStoryChoice(exam, 0, choiceDraft(exam_items::listOf(exam.selectedStory, "mcqs").at(0)));
    editBracket(exam, 0, QStringLiteral("He (go) home."), QStringLiteral("went"));
    editPunctuation(exam, 0, QStringLiteral("hi sam"), QStringLiteral("Hi, Sam."));

    EXPECT_EQ(exam.selectedBoxFill, (Json{{"name", "Box"},
                                          {"box", {"w1", "w2", "w3", "w4", "w5"}},
                                          {"text", "(1)"},
                                          {"answers", {"a1", "a2", "a3", "a4"}}}))
        << nameOf(form);
    ASSERT_EQ(exam.listeningQuestions.size(), listeningSheetItems(mode)) << nameOf(form);
    EXPECT_EQ(exam.listeningQuestions.first(),
              (Json{{"q", "L0"}, {"ans", tf ? "False" : "word"}, {"is_true_false", tf ? "true" : "false"}}))
        << nameOf(form);
    EXPECT_EQ(exam.selectedParagraph.at("guiding"), Json({"g1", "g2", "g3"})) << nameOf(form);
    EXPECT_EQ(exam.selectedStory.at("mcqs").at(0),
              (Json{{"q", "Pick"}, {"options", {"a", "b", "c", "d"}}, {"correct", 1}}))
        << nameOf(form);
    EXPECT_EQ(exam.selectedBracketItems.first().size(), 2u) << nameOf(form);
    EXPECT_EQ(exam.selectedPunctuationItems.first(),
              (Json{{"raw", "hi sam"}, {"ans", "Hi, Sam."}, {"corrected", "Hi, Sam."}}))
        << nameOf(form);
  }
}

TEST(ItemEdits, SheetsOfAWholeItemStoreExactlyWhatTheyShow) {
  // The passage, a rewrite sentence and an open question on the story are saved as the sheet
  // shows them: questions beyond the sheet's, options beyond the fourth and keys no sheet
  // knows are gone, a position the old item lacked is stored empty.
  const Json mcq{{"q", "Pick one"}, {"options", {"a", "b", "c", "d", "e", "f"}}, {"correct", 1}, {"focus", "grammar"}};
  const Json open{{"q", "Why?"}, {"ans", "So."}, {"level", "hard"}};
  EditableExamState prep1 = fixtureState(QStringLiteral("prep1"));
  prep1.selectedComprehension = Json{
      {"title", "Passage"}, {"passage", "Text."}, {"mcqs", Json::array()}, {"open", {open, open}}, {"source", "bank"}};
  for (int i = 0; i < 9; ++i) prep1.selectedComprehension["mcqs"].push_back(mcq);
  PassageDraft draft = passageDraft(prep1.selectedComprehension, 2, 4);
  draft.choices[0].question = QStringLiteral("  Pick two ");
  draft.choices[1].correct = 3;
  editPassage(prep1, draft);
  const Json blank{{"q", ""}, {"ans", ""}};
  EXPECT_EQ(prep1.selectedComprehension,
            (Json{{"title", "Passage"},
                  {"passage", "Text."},
                  {"mcqs",
                   {Json{{"q", "Pick two"}, {"options", {"a", "b", "c", "d"}}, {"correct", 1}},
                    Json{{"q", "Pick one"}, {"options", {"a", "b", "c", "d"}}, {"correct", 3}}}},
                  {"open", {Json{{"q", "Why?"}, {"ans", "So."}}, Json{{"q", "Why?"}, {"ans", "So."}}, blank, blank}}}));

  // A passage with one choice question saved through a two-question sheet stores the second empty.
  EditableExamState p5 = fixtureState(QStringLiteral("p5"));
  editPassage(p5, passageDraft(p5.selectedComprehension, 2, 3));
  EXPECT_EQ(exam_items::listOf(p5.selectedComprehension, "mcqs").at(1),
            (Json{{"q", ""}, {"options", {"", "", "", ""}}, {"correct", 0}}));

  EditableExamState prep2 = fixtureState(QStringLiteral("prep2"));
  prep2.selectedRewriteItems()[0]["tag"] = "grammar";
  editRewrite(prep2, 0, QStringLiteral(" He is tall. (so) "), QStringLiteral(" He is so tall. "));
  EXPECT_EQ(prep2.selectedRewriteItems().at(0), (Json{{"raw", "He is tall. (so)"}, {"ans", "He is so tall."}}));

  EditableExamState prep3 = fixtureState(QStringLiteral("prep3"));
  prep3.selectedStory["open"] = Json{open, open};
  editStoryOpen(prep3, 1, {QStringLiteral(" Where? "), QStringLiteral(" Here. ")});
  EXPECT_EQ(prep3.selectedStory.at("open"), (Json{open, Json{{"q", "Where?"}, {"ans", "Here."}}}));
}

TEST(ItemEdits, SavingLeavesOutEmptyFieldsAndTrims) {
  EditableExamState exam = fixtureState(QStringLiteral("p4"));
  editBoxFill(exam, {{" w1 ", "", "   ", "w4", "w5"}, " (1) text ", {"a1", "", "a3", "a4"}});
  EXPECT_EQ(exam.selectedBoxFill.at("box"), Json({"w1", "w4", "w5"}));
  EXPECT_EQ(exam.selectedBoxFill.at("answers"), Json({"a1", "a3", "a4"})) << "a cleared answer moves the others up";
  EXPECT_EQ(exam.selectedBoxFill.at("text"), "(1) text");
  EXPECT_EQ(exam.selectedBoxFill.at("name"), "Box 0") << "the name is never edited";

  editPassage(exam, {QStringLiteral("   "), QStringLiteral("P"), {}, {}});
  EXPECT_EQ(exam.selectedComprehension.at("title"), "Reading Passage");

  editDialogue(exam, {QStringLiteral("  A: hi (1)\n"), {QStringLiteral("  x ")}});
  EXPECT_EQ(exam.selectedDialogue.at("text"), "  A: hi (1)\n") << "the dialogue keeps its lines as typed";
  EXPECT_EQ(exam.selectedDialogue.at("answers"), Json({"x"}));

  editPunctuation(exam, 1, QStringLiteral(" a "), QStringLiteral(" A. "));
  EXPECT_EQ(exam.selectedPunctuationItems.at(1).at("corrected"), "A.");
  EXPECT_EQ(exam.selectedPunctuationItems.at(1).at("ans"), "A.");
}

TEST(ItemEdits, WritingLinesAndRewriteCues) {
  const std::pair<const char *, int> lines[] = {{"2", 3}, {"15", 10}, {"7", 7}, {"", 5}, {"abc", 5}, {" 4 ", 4}};
  for (const auto &[text, n] : lines) EXPECT_EQ(writingLinesFromText(QString::fromLatin1(text)), n) << text;

  struct Split {
    const char *raw, *prompt, *cue;
  };
  const Split splits[] = {{"He left early. ( since )", "He left early.", "since"},
                          {"If you study. (Rewrite: If)", "If you study.", "If"},
                          {"Go home. (unless)   ", "Go home.", "unless"},
                          {"The (big) dog ran.", "The (big) dog ran.", ""},
                          {"Empty ( )", "Empty", ""},
                          {"No cue at all", "No cue at all", ""}};
  for (const Split &s : splits) {
    const RewriteParts parts = splitRewrite(QString::fromLatin1(s.raw));
    EXPECT_EQ(parts.prompt, QString::fromLatin1(s.prompt)) << s.raw;
    EXPECT_EQ(parts.cue, QString::fromLatin1(s.cue)) << s.raw;
  }
}

TEST(ItemEdits, TogglesOfRightAnswers) {
  EditableExamState sec = fixtureState(QStringLiteral("sec1"), fullPools());
  struct Tap {
    QList<int> before;
    int option;
    QList<int> after;
  };
  const Tap taps[] = {{{0, 1}, 4, {1, 4}}, {{1, 4}, 1, {1, 4}}, {{0, 1, 2}, 1, {0, 2}}, {{3}, 0, {0, 3}}};
  for (const Tap &t : taps) {
    Json indices = Json::array();
    for (int i : t.before) indices.push_back(i);
    sec.selectedMrqs[0]["correctIndices"] = indices;
    toggleMultiSelectAnswer(sec, 0, t.option);
    EXPECT_EQ(multiSelectAnswers(sec.selectedMrqs.at(0)), t.after) << t.option;
  }

  EditableExamState p5 = fixtureState(QStringLiteral("p5"));
  p5.listeningQuestions[1]["ans"] = "true";  // not exactly "True": counts as false
  toggleListeningAnswer(p5, 1);
  EXPECT_EQ(p5.listeningQuestions.at(1).at("ans"), "True");
  toggleListeningAnswer(p5, 1);
  EXPECT_EQ(p5.listeningQuestions.at(1).at("ans"), "False");

  p5.selectedMcqs[0]["ans"] = "a) Q0 a";
  setMcqCorrect(p5, 0, 3);
  EXPECT_EQ(p5.selectedMcqs.at(0).at("correct"), 3);
  EXPECT_EQ(p5.selectedMcqs.at(0).at("ans"),
            json::toStd(QStringLiteral("d) ") + json::asText(p5.selectedMcqs.at(0).at("options").at(3))))
      << "an answer in words follows the right option";
  // Nothing else changes: three options stay three and the question keeps its spaces.
  p5.selectedMcqs[0] = Json{{"q", " Pick "}, {"options", {" a", "b", "c"}}, {"correct", 0}, {"focus", "x"}};
  setMcqCorrect(p5, 0, 2);
  EXPECT_EQ(p5.selectedMcqs.at(0),
            (Json{{"q", " Pick "}, {"options", {" a", "b", "c"}}, {"correct", 2}, {"focus", "x"}}));
}

TEST(ItemEdits, ListeningSheetsByGrade) {
  struct Case {
    const char *grade;
    int items;
    const char *flag;
  };
  for (const Case &c :
       {Case{"prep1", 3, "false"}, Case{"prep2", 3, "false"}, Case{"p6", 4, "true"}, Case{"prep3", 4, "true"}}) {
    EditableExamState exam = fixtureState(QString::fromLatin1(c.grade));
    exam.listeningQuestions = exam.listeningQuestions.mid(0, 2);
    ListeningDraft draft = listeningDraft(exam, 1);
    ASSERT_EQ(draft.items.size(), c.items) << c.grade;
    EXPECT_EQ(draft.items.last().answer, c.items == 4 ? QStringLiteral("True") : QString()) << c.grade;
    editListening(exam, 1, draft);
    ASSERT_EQ(exam.listeningQuestions.size(), c.items) << c.grade;
    for (const Json &item : exam.listeningQuestions) EXPECT_EQ(item.at("is_true_false"), c.flag) << c.grade;
  }
  EditableExamState exam = fixtureState(QStringLiteral("p6"));
  ListeningDraft blank = listeningDraft(exam, 1);
  blank.script = QStringLiteral("   ");
  editListening(exam, 1, blank);
  EXPECT_EQ(exam.getListeningMaterialText(), QStringLiteral("Script 0")) << "a blank script gives way to the group's";
}

TEST(ItemEdits, PickingAListeningGroupAlwaysReloadsIt) {
  EditableExamState exam = fixtureState(QStringLiteral("p4"));
  const QList<Json> loaded = exam.listeningQuestions;
  toggleListeningAnswer(exam, 0);
  const QList<Json> edited = exam.listeningQuestions;
  ASSERT_NE(edited, loaded);
  pickListeningGroup(exam, 0);
  EXPECT_EQ(exam.listeningQuestions, loaded) << "the chosen group too comes back as the pool holds it";
  toggleListeningAnswer(exam, 0);
  pickListeningGroup(exam, 1);
  EXPECT_EQ(exam.selectedListeningIndex, 1);
  EXPECT_EQ(exam.listeningScript, QStringLiteral("Script 1"));
  pickListeningGroup(exam, 0);
  EXPECT_NE(exam.listeningQuestions, edited) << "coming back reloads the group";
}

TEST(ItemEdits, APunctuationBankPickNeverTakesAStoryItem) {
  EditableExamState exam = fixtureState(QStringLiteral("p4"));
  exam.unit.punctuation.prepend(Json{{"raw", "[Story: The Kite] Who flew it?"}, {"ans", "Omar."}});
  const QList<Json> bank = exam.punctuationListPool();
  ASSERT_EQ(bank.size(), exam.unit.punctuation.size() - 1);
  exam.selectPunctuationFromBank(0, 0);
  EXPECT_EQ(exam.selectedPunctuationItems.at(0).at("raw"), bank.at(0).at("raw"));
}

TEST(ItemEdits, OutOfRangeEditsChangeNothing) {
  for (const Form &form : kForms) {
    EditableExamState exam = examOf(form);
    const EditableExamState before = exam;
    editMcq(exam, 99, {});
    setMcqCorrect(exam, -1, 0);
    setMcqCorrect(exam, 0, 9);
    toggleMultiSelectAnswer(exam, 42, 0);
    toggleListeningAnswer(exam, 42);
    editBracket(exam, 42, QStringLiteral("x"), QStringLiteral("y"));
    editPunctuation(exam, -1, QStringLiteral("x"), QStringLiteral("y"));
    editRewrite(exam, 42, QStringLiteral("x"), QStringLiteral("y"));
    editStoryChoice(exam, 42, {});
    editStoryOpen(exam, -1, {});
    setHeading(exam, 0, QStringLiteral("x"), 1);
    setHeading(exam, 9, QStringLiteral("x"), 1);
    EXPECT_TRUE(exam == before) << nameOf(form);
  }
}
