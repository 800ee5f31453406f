// The cards' sheets as a teacher uses them: an item sheet saves in one rebuild, a bank
// sheet picks from the unit, the header sheet sets the printed title and marks, and the sheets of
// a fixed number of fields store exactly those.
#include <gtest/gtest.h>

#include <QToolButton>

#include "editor_step_fixture.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_generator/exam_picker_row.h"

using exam_editors::BankListSheet;
using exam_editors::EditSheet;

// Follows one edit from the card to the stored exam: open the sheet, type, save, then compare the
// item, the revision and the undo stack with their values from before the click.
TEST_F(EditorStepTest, AnItemSheetSavesInOneRebuildAndLeavesTheLayoutHistoryAlone) {
  useExam(QStringLiteral("sec1"));
  ASSERT_NE(showSection(sectionOf(SectionEditorKind::secondaryMultiSelectAndMcq)), nullptr);
  QWidget *card = nullptr;
  // The section may show several cards and showSection returns just the first, so the choice card
  // is looked up by its object name.
  for (QWidget *c : cards())
    if (c->objectName() == QStringLiteral("mcqCard")) card = c;
  ASSERT_NE(card, nullptr);
  const QString before = exam_items::textOf(page_->exam()->selectedMcqs.at(0), "q");
  // Both numbers are taken after the section is shown, so only what the sheet does can change
  // them.
  const int revision = page_->revision();
  const qsizetype steps = page_->history().undoStack.size();
  // The first edit button on the card belongs to the item at index 0, the one read above.
  QTest::mouseClick(card->findChildren<QToolButton *>(QStringLiteral("editItemButton")).first(), Qt::LeftButton);
  EditSheet *sheet = openedSheet<EditSheet>();
  ASSERT_NE(sheet, nullptr);
  QLineEdit *stem = lines(sheet).first();
  EXPECT_EQ(stem->text(), before);
  // The outer spaces are there to be removed: the stored stem is expected without them.
  stem->setText(QStringLiteral("  Which one is right?  "));
  EXPECT_EQ(exam_items::textOf(page_->exam()->selectedMcqs.at(0), "q"), before) << "typing alone changes nothing";
  ASSERT_TRUE(save(sheet));
  EXPECT_EQ(exam_items::textOf(page_->exam()->selectedMcqs.at(0), "q"), QStringLiteral("Which one is right?"));
  EXPECT_EQ(page_->revision(), revision + 1) << "one rebuild of the preview";
  EXPECT_EQ(page_->history().undoStack.size(), steps) << "an edit of the questions is no undo step";
}

// Each row opens a section of a fresh exam, opens its bank sheet, clicks one bank row and lets the
// row's own check read the exam. Choosing closes the sheet, so there is no save step.
TEST_F(EditorStepTest, BankSheetsPickFromTheUnit) {
  struct Case {
    const char *grade;
    SectionEditorKind editor;
    const char *card;
    const char16_t *bank;  // the card's bank button, empty for the item's own
    // Counted from zero, so row 15 needs at least sixteen bank rows. It puts the question "Q15"
    // into the first slot.
    int row;
    // Called after the click with the page's exam. The writing case also looks for the topic in
    // the student paper, so a changed index alone is not enough.
    std::function<bool(const EditableExamState &)> picked;
  };
  const Case cases[] = {
      {"sec1", SectionEditorKind::comprehension, "passageCard", u"بنك القطع", 1,
       [](const EditableExamState &e) { return e.selectedComprehensionIndex == 1; }},
      {"sec1", SectionEditorKind::paragraph, "writingCard", u"بنك الموضوعات", 1,
       [](const EditableExamState &e) {
         return e.selectedParagraphIndex == 1 && e.generateStudentPaperText().contains(QStringLiteral("Topic 1"));
       }},
      {"p4", SectionEditorKind::mcq, "mcqCard", u"", 15,
       [](const EditableExamState &e) {
         return exam_items::textOf(e.selectedMcqs.at(0), "q") == QStringLiteral("Q15");
       }},
  };
  for (const Case &c : cases) {
    useExam(QString::fromLatin1(c.grade));
    QWidget *card = showSection(sectionOf(c.editor));
    ASSERT_NE(card, nullptr) << c.card;
    ASSERT_EQ(card->objectName(), QString::fromLatin1(c.card));
    // An empty bank text has the terminating zero as its first character, which selects the icon
    // button of the first item instead of a labelled card button.
    if (*c.bank)
      QTest::mouseClick(action(card, QString::fromUtf16(c.bank)), Qt::LeftButton);
    else
      QTest::mouseClick(card->findChildren<QToolButton *>(QStringLiteral("bankItemButton")).first(), Qt::LeftButton);
    BankListSheet *sheet = openedSheet<BankListSheet>();
    ASSERT_NE(sheet, nullptr) << c.card;
    ASSERT_GT(sheet->rows().size(), c.row) << c.card;
    QTest::mouseClick(sheet->rows().at(c.row), Qt::LeftButton);
    EXPECT_TRUE(c.picked(*page_->exam())) << c.card;
    // The sheet has to be gone before the next round, because openedSheet takes the first sheet it
    // finds in the window and could return this one.
    EXPECT_TRUE(eventually([&] { return window_->findChild<BankListSheet *>() == nullptr; })) << c.card;
  }
}

// Any whole number is stored as the marks, zero and negatives too.
TEST_F(EditorStepTest, TheHeaderSheetSetsThePrintedTitleAndMarks) {
  // The marks are typed as text and compared as a number. The " -3 " case shows that spaces around
  // the number are ignored.
  const struct {
    const char *grade;
    SectionEditorKind editor;
    const char *typed;
    int marks;
  } cases[] = {{"p4", SectionEditorKind::punctuation, "7", 7},
               {"prep3", SectionEditorKind::brackets, " -3 ", -3},
               {"sec1", SectionEditorKind::secondaryTranslation, "0", 0}};
  for (const auto &[grade, editor, typed, marks] : cases) {
    useExam(QString::fromLatin1(grade));
    QWidget *card = showSection(sectionOf(editor));
    ASSERT_NE(card, nullptr) << grade;
    QTest::mouseClick(action(card, QStringLiteral(u"رأس السؤال")), Qt::LeftButton);
    EditSheet *sheet = openedSheet<EditSheet>();
    ASSERT_NE(sheet, nullptr) << grade;
    // The sheet has exactly two fields, and the order matters below: the title is at 0 and the
    // marks at 1.
    ASSERT_EQ(lines(sheet).size(), 2);
    lines(sheet).at(0)->setText(QStringLiteral("3. Edited title:"));
    lines(sheet).at(1)->setText(QString::fromLatin1(typed));
    ASSERT_TRUE(save(sheet));
    // Starts false, so the check fails when no block carries the new title as well as when the
    // block has other marks.
    bool found = false;
    for (const ExamBlockItem &item : page_->activeBlocks())
      if (item.block.title == QStringLiteral("3. Edited title:")) found = item.block.marks == marks;
    EXPECT_TRUE(found) << grade << ": the paper prints the new title with its marks";
  }
}

// Sheets of a fixed number of fields show those and store exactly them.
TEST_F(EditorStepTest, TheBoxFillSheetShowsFiveWordsAndFourAnswersAndStoresThem) {
  useExam(QStringLiteral("p4"));
  // The exam gets more than the sheet can show, seven words and six answers. The section is opened
  // after this edit, so the sheet starts from these lists.
  page_->editExam([&](EditableExamState &exam) {
    exam.selectedBoxFill = Json{{"name", "Box"},
                                {"box", {"w1", "w2", "w3", "w4", "w5", "w6", "w7"}},
                                {"text", "(1) (2)"},
                                {"answers", {"a1", "a2", "a3", "a4", "a5", "a6"}}};
  });
  QWidget *card = showSection(sectionOf(SectionEditorKind::boxFill));
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(action(card, QStringLiteral(u"تعديل يدوي")), Qt::LeftButton);
  EditSheet *sheet = openedSheet<EditSheet>();
  ASSERT_NE(sheet, nullptr);
  QStringList shown;
  for (QLineEdit *field : lines(sheet)) shown << field->text();
  // The words come first and the answers after them, nine fields in all; w6, w7, a5 and a6 have no
  // field.
  EXPECT_EQ(shown, QStringList({"w1", "w2", "w3", "w4", "w5", "a1", "a2", "a3", "a4"}));
  ASSERT_TRUE(save(sheet));
  // Compares the whole object, so the untouched name and text must survive and no other key may
  // appear.
  EXPECT_EQ(page_->exam()->selectedBoxFill, (Json{{"name", "Box"},
                                                  {"box", {"w1", "w2", "w3", "w4", "w5"}},
                                                  {"text", "(1) (2)"},
                                                  {"answers", {"a1", "a2", "a3", "a4"}}}));
}

// Five saves run on the same exam, each starting from what the last one stored.
TEST_F(EditorStepTest, TheWritingSheetShowsThreeGuidingWordsAndKeepsTheLinesWithinThreeToTen) {
  useExam(QStringLiteral("sec3"));
  page_->editExam([&](EditableExamState &exam) {
    exam.selectedParagraph =
        Json{{"title", "My Town"}, {"guiding", {"Word A", "Word B", "Word C", "Word D", "Word E"}}, {"sample", ""}};
  });
  // Too small a count is raised to 3 and too large a one lowered to 10, while text that is no
  // number gives 5. The order helps: "" follows a stored 7, so a result of 5 shows a fixed default
  // and not the previous count.
  const std::pair<const char *, int> typed[] = {{"2", 3}, {"15", 10}, {"7", 7}, {"", 5}, {"abc", 5}};
  for (const auto &[text, stored] : typed) {
    // The card is fetched again in each round, since a save changes the exam and the step may have
    // rebuilt its cards.
    QWidget *card = showSection(sectionOf(SectionEditorKind::paragraph));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(action(card, QStringLiteral(u"تعديل يدوي")), Qt::LeftButton);
    EditSheet *sheet = openedSheet<EditSheet>();
    ASSERT_NE(sheet, nullptr) << text;
    QStringList guiding;
    // The prefix picks the guiding fields out of the sheet's other fields, such as the title "My
    // Town". Only the first round starts with five words; its save already drops Word D and Word
    // E.
    for (QLineEdit *field : lines(sheet))
      if (field->text().startsWith(QStringLiteral("Word "))) guiding << field->text();
    EXPECT_EQ(guiding, QStringList({"Word A", "Word B", "Word C"})) << "three fields, the first three words";
    auto *linesField = sheet->findChild<QLineEdit *>(QStringLiteral("writingLinesField"));
    ASSERT_NE(linesField, nullptr);
    linesField->setText(QString::fromLatin1(text));
    ASSERT_TRUE(save(sheet)) << text << ": a count out of range is kept within range, never refused";
    EXPECT_EQ(page_->exam()->writingLines, stored) << text;
    EXPECT_EQ(page_->exam()->selectedParagraph.at("guiding"), Json({"Word A", "Word B", "Word C"}));
  }
}

// Unlike a sheet save, a tap on a chip must not tidy the item: the spaces around the stem, the
// three options and the extra key all have to stay.
TEST_F(EditorStepTest, TappingAnOptionMarksItAndChangesNothingElse) {
  useExam(QStringLiteral("p4"));
  // The padded stem and the "focus" key would be lost if the tap rewrote the item from its visible
  // fields.
  const Json three{{"q", " Pick one "}, {"options", {"go", "goes", "went"}}, {"correct", 0}, {"focus", "tense"}};
  page_->editExam([&](EditableExamState &exam) { exam.selectedMcqs[0] = three; });
  QWidget *card = showSection(sectionOf(SectionEditorKind::mcq));
  ASSERT_NE(card, nullptr);
  // The first slot's chips come first.
  QList<QPushButton *> chips;
  // One search over both names keeps the chips in option order. Two searches would separate the
  // right chip from its neighbours and the indices below would no longer match the options.
  for (QPushButton *chip : card->findChildren<QPushButton *>())
    if (chip->objectName() == u"optionChip" || chip->objectName() == u"rightOptionChip") chips << chip;
  ASSERT_GE(chips.size(), 3);
  ASSERT_EQ(chips.at(0)->objectName(), QStringLiteral("rightOptionChip"));
  const int revision = page_->revision();
  // The chip at 2 is "went", so "correct" moves from 0 to 2. The expected item is a copy of the
  // original with just that value changed.
  QTest::mouseClick(chips.at(2), Qt::LeftButton);
  Json expected = three;
  expected["correct"] = 2;
  EXPECT_EQ(page_->exam()->selectedMcqs.at(0), expected);
  EXPECT_GT(page_->revision(), revision);
}

// Edits the second of two choice questions and checks both, so a save into the wrong slot is
// noticed too.
TEST_F(EditorStepTest, TheStoryChoiceSheetStoresExactlyItsFields) {
  useExam(QStringLiteral("prep3"));
  page_->editExam([&](EditableExamState &exam) {
    // The second question has one option more than the sheet stores, and a key the sheet has no
    // field for. After the save "v" and "tag" are gone, while "correct" is still 1.
    exam.selectedStory["mcqs"] = {
        Json{{"q", "First?"}, {"options", {"a", "b", "c", "d"}}, {"correct", 0}},
        Json{{"q", "Second?"}, {"options", {"w", "x", "y", "z", "v"}}, {"correct", 1}, {"tag", "plot"}}};
  });
  QWidget *card = showSection(sectionOf(SectionEditorKind::story));
  ASSERT_NE(card, nullptr);
  // The edit buttons follow the questions, so index 1 opens "Second?".
  QTest::mouseClick(card->findChildren<QToolButton *>(QStringLiteral("editItemButton")).at(1), Qt::LeftButton);
  EditSheet *sheet = openedSheet<EditSheet>();
  ASSERT_NE(sheet, nullptr);
  lines(sheet).first()->setText(QStringLiteral("  Why did they plant trees?  "));
  ASSERT_TRUE(save(sheet));
  const QList<Json> mcqs = exam_items::listOf(page_->exam()->selectedStory, "mcqs");
  ASSERT_EQ(mcqs.size(), 2);
  EXPECT_EQ(mcqs.at(0), (Json{{"q", "First?"}, {"options", {"a", "b", "c", "d"}}, {"correct", 0}}));
  EXPECT_EQ(mcqs.at(1), (Json{{"q", "Why did they plant trees?"}, {"options", {"w", "x", "y", "z"}}, {"correct", 1}}));
}

// Unreadable marks do not block the save: the title is stored and the marks stay as they were.
TEST_F(EditorStepTest, TheHeaderSheetSavesTheTitleAndKeepsMarksThatAreNotAWholeNumber) {
  useExam(QStringLiteral("p4"));
  // The question number comes from the plan, so the test does not depend on where this form places
  // punctuation.
  const int question = page_->exam()->sectionPlan().firstQuestionOf(ExamSectionKind::punctuation);
  const int marks = page_->exam()->question(question).marks;
  for (const char *typed : {"abc", "2.5", ""}) {
    QWidget *card = showSection(sectionOf(SectionEditorKind::punctuation));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(action(card, QStringLiteral(u"رأس السؤال")), Qt::LeftButton);
    EditSheet *sheet = openedSheet<EditSheet>();
    ASSERT_NE(sheet, nullptr) << typed;
    // The typed text is added to the title to make each round's title different; a save that kept
    // the previous title would fail. For the empty text the title ends in a space, which is why
    // the expected value is trimmed as well.
    lines(sheet).at(0)->setText(QStringLiteral(" 6. Punctuate: ") + QString::fromLatin1(typed));
    lines(sheet).at(1)->setText(QString::fromLatin1(typed));
    ASSERT_TRUE(save(sheet)) << typed;
    EXPECT_EQ(page_->exam()->question(question).title,
              (QStringLiteral("6. Punctuate: ") + QString::fromLatin1(typed)).trimmed())
        << typed;
    EXPECT_EQ(page_->exam()->question(question).marks, marks) << typed;
  }
}
