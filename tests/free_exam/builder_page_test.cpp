// The builder screen: start-up with and without a project, the mutation step with its undo and
// redo limits, and the block operations of the editor tab.
#include <QLabel>
#include <QToolButton>

#include "builder_fixture.h"
#include "free_exam/free_exam_block_card.h"
#include "free_exam/free_exam_storage_service.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "support/row_drop.h"
#include "support/waits.h"

namespace {

QString cardNumber(QWidget *window, int index) {
  auto *card = window->findChild<QWidget *>(QStringLiteral("freeExamBlockCard_%1").arg(index));
  auto *badge = card ? card->findChild<QLabel *>(QStringLiteral("blockNumber")) : nullptr;
  return badge ? badge->text() : QString();
}

class BuilderPageTest : public BuilderTest {};

TEST_F(BuilderPageTest, OpensOnTheStarterOrTheDraftAndStoresAGivenProjectAtOnce) {
  FreeExamBuilderPage &page = open();
  EXPECT_EQ(page.project().blocks.size(), 3);
  EXPECT_EQ(page.project().totalMarks(), 13);
  EXPECT_EQ(in<QLabel>(&page, QStringLiteral("freeExamSummary"))->text(),
            QStringLiteral(u"3 بلوك • 13 درجة • Tahoma الرسمي (متوازن)"));
  EXPECT_FALSE(Preferences::containsKey(FreeExamStorageService::draftKey)) << "nothing stored before a change";

  FreeExamProject given = FreeExamProject::blank();
  given.projectName = QStringLiteral("handed over");
  open(given);
  EXPECT_EQ(FreeExamStorageService::readDraft()->projectName, QStringLiteral("handed over"));
  EXPECT_EQ(page_->project().id, given.id);

  open();  // a new builder goes on with the stored draft
  EXPECT_EQ(page_->project().projectName, QStringLiteral("handed over"));
}

TEST_F(BuilderPageTest, UndoKeepsTwentyFiveStepsAndANewChangeDropsTheRedos) {
  FreeExamBuilderPage &page = open();
  auto *undo = in<QToolButton>(&page, QStringLiteral("freeExamUndo"));
  auto *redo = in<QToolButton>(&page, QStringLiteral("freeExamRedo"));
  EXPECT_FALSE(undo->isEnabled());
  for (int i = 1; i <= 26; ++i) page.commitMutation([i](FreeExamProject &p) { p.examTitle = QString::number(i); });
  EXPECT_EQ(page.history().undoCount(), 25);
  for (int i = 0; i < 30; ++i) page.undo();
  EXPECT_EQ(page.project().examTitle, QStringLiteral("1")) << "back to the state after the first change";
  EXPECT_EQ(page.history().redoCount(), 25);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());

  page.redo();
  EXPECT_EQ(page.project().examTitle, QStringLiteral("2"));
  EXPECT_EQ(FreeExamStorageService::readDraft()->examTitle, QStringLiteral("2")) << "redo writes the draft";
  page.undo();
  EXPECT_EQ(FreeExamStorageService::readDraft()->examTitle, QStringLiteral("1")) << "undo writes the draft";

  page.commitMutation([](FreeExamProject &p) { p.examTitle = QStringLiteral("new"); });
  EXPECT_FALSE(page.history().canRedo());
  EXPECT_FALSE(redo->isEnabled());
  page.undo();
  EXPECT_EQ(page.project().examTitle, QStringLiteral("1"));
}

TEST_F(BuilderPageTest, BlockCardsAreNumberedAndTheirOperationsAreUndoable) {
  FreeExamProject project = FreeExamProject::blank();
  for (FreeQuestionType type : {FreeQuestionType::sectionNote, FreeQuestionType::mcq, FreeQuestionType::sectionNote,
                                FreeQuestionType::trueFalse})
    project.blocks.append(FreeExamBlock::createDefault(type));
  project.blocks[1].imageBase64 = QString();
  project.blocks[1].wordBank = {"a", "b", "c", "d", "e"};
  project.blocks[1].items.append(project.blocks[1].items);
  FreeExamBuilderPage &page = open(project);
  QWidget *window = window_.get();
  EXPECT_EQ(cardNumber(window, 0), QStringLiteral(u"⠿ قسم"));
  EXPECT_EQ(cardNumber(window, 1), QStringLiteral(u"⠿ Q1"));
  EXPECT_EQ(cardNumber(window, 2), QStringLiteral(u"⠿ قسم"));
  EXPECT_EQ(cardNumber(window, 3), QStringLiteral(u"⠿ Q2"));
  EXPECT_EQ(FreeExamBlockCard::summaryOf(page.project().blocks[1]),
            QStringLiteral(u"4 فقرات • مرفق صورة 📷 • 5 كلمات مساعدة"));
  EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("freeExamBlockCard_3"))
                ->findChild<QLabel *>(QStringLiteral("blockType"))
                ->text(),
            QStringLiteral(u"✓✗ صح أم خطأ (T / F)"));
  EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("freeExamBlockCard_0"))
                ->findChild<QLabel *>(QStringLiteral("blockMarks")),
            nullptr)
      << "a section note shows no marks";

  page.deleteBlock(0);
  page.deleteBlock(1);  // three blocks: mcq, note... now mcq, true/false
  page.commitMutation(
      [](FreeExamProject &p) { p.blocks.append(FreeExamBlock::createDefault(FreeQuestionType::writing)); });
  const QStringList ids{page.project().blocks[0].id, page.project().blocks[1].id, page.project().blocks[2].id};
  click(window->findChild<QWidget *>(QStringLiteral("freeExamBlockCard_1")), QStringLiteral("blockDuplicate"));
  ASSERT_TRUE(eventually([&] { return page.project().blocks.size() == 4; }));
  EXPECT_TRUE(page.project().blocks[2].id.startsWith(QStringLiteral("dup_")));
  EXPECT_EQ(page.project().blocks[2].items, page.project().blocks[1].items);
  page.undo();

  // The first card dropped below the last, on the list its badge drags it over.
  auto *list = window->findChild<QWidget *>(QStringLiteral("freeExamBlockList"));
  QWidget *lastCard = window->findChild<QWidget *>(QStringLiteral("freeExamBlockCard_2"));
  ASSERT_TRUE(eventually([&] { return lastCard->isVisible(); }));
  ASSERT_TRUE(dropOn(list, *draggedRow(0), lastCard->mapTo(list, QPoint(10, lastCard->height() - 2))));
  ASSERT_TRUE(eventually([&] { return page.project().blocks[0].id == ids[1]; }));
  EXPECT_EQ((QStringList{page.project().blocks[0].id, page.project().blocks[1].id, page.project().blocks[2].id}),
            (QStringList{ids[1], ids[2], ids[0]}));

  for (int i = 0; i < 3; ++i) page.deleteBlock(0);
  EXPECT_NE(waitFor(QStringLiteral("freeExamEmptyPage")), nullptr);
  page.undo();
  EXPECT_EQ(page.project().blocks.size(), 1);
}

// A stored draft with one wrong-typed field: the builder starts on its starter, says so, and its
// first change does not write over what it could not read.
TEST_F(BuilderPageTest, AnUnreadableDraftIsSaidAndKeptAside) {
  const QString stored = QStringLiteral(R"({"projectName":"my term exam","blocks":[],"showMarks":"yes"})");
  Preferences::setString(FreeExamStorageService::draftKey, stored);
  FreeExamBuilderPage &page = open();
  EXPECT_EQ(page.project().blocks.size(), 3) << "the starter project";
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_TRUE(snackText().contains(QStringLiteral(u"تعذرت قراءة المسودة"))) << snackText().toStdString();
  page.commitMutation([](FreeExamProject &p) { p.examTitle = QStringLiteral("new"); });
  ASSERT_TRUE(Preferences::flush());
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(FreeExamStorageService::draftKey), {}), stored);
  EXPECT_EQ(FreeExamStorageService::readDraft()->examTitle, QStringLiteral("new"));
}

// At the largest exam an import accepts, a change remakes only the cards it touched: the others
// stay the same widgets, take their new places and numbers, and their buttons act on their block.
TEST_F(BuilderPageTest, AChangeRemakesOnlyTheCardsItTouches) {
  FreeExamProject project = FreeExamProject::blank();
  for (int i = 0; i < 200; ++i) {
    project.blocks.append(FreeExamBlock::createDefault(FreeQuestionType::mcq));
    project.blocks.last().title = QStringLiteral("Block %1").arg(i);
  }
  FreeExamBuilderPage &page = open(project);
  QWidget *window = window_.get();
  const auto card = [&](int index) {
    return window->findChild<QWidget *>(QStringLiteral("freeExamBlockCard_%1").arg(index));
  };
  QWidget *first = card(0), *middle = card(100), *last = card(199);
  QWidget *header = window->findChild<QWidget *>(QStringLiteral("freeExamHeaderCard"));
  ASSERT_TRUE(first && middle && last && header);

  page.commitMutation([](FreeExamProject &p) { p.blocks[100].marks = 9; });
  EXPECT_EQ(card(0), first);
  EXPECT_EQ(card(199), last);
  EXPECT_NE(card(100), middle);
  EXPECT_EQ(card(100)->findChild<QLabel *>(QStringLiteral("blockMarks"))->text(), QStringLiteral(u"9 درجات"));
  EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("freeExamHeaderCard")), header) << "the header shows the same";

  page.deleteBlock(0);
  EXPECT_EQ(card(198), last);
  EXPECT_EQ(cardNumber(window, 198), QStringLiteral(u"⠿ Q199"));
  EXPECT_EQ(cardNumber(window, 0), QStringLiteral(u"⠿ Q1"));
  page.commitMutation(
      [](FreeExamProject &p) { p.blocks.insert(50, FreeExamBlock::createDefault(FreeQuestionType::sectionNote)); });
  EXPECT_EQ(card(199), last);
  EXPECT_EQ(cardNumber(window, 50), QStringLiteral(u"⠿ قسم"));
  EXPECT_EQ(cardNumber(window, 51), QStringLiteral(u"⠿ Q51"));
  EXPECT_EQ(cardNumber(window, 199), QStringLiteral(u"⠿ Q199"));

  // At the largest size a backup can be read back with, one more block is refused with a word;
  // below it, the kept last card's button duplicates its own block at its new place.
  click(card(199), QStringLiteral("blockDuplicate"));
  ASSERT_TRUE(eventually([&] { return snackText().contains(QStringLiteral(u"لا يتسع الاختبار")); }));
  EXPECT_EQ(page.project().blocks.size(), 200);
  page.deleteBlock(50);
  EXPECT_EQ(card(198), last);
  click(card(198), QStringLiteral("blockDuplicate"));
  ASSERT_TRUE(eventually([&] { return page.project().blocks.size() == 200; }));
  EXPECT_EQ(page.project().blocks[199].title, QStringLiteral("Block 199"));
  page.commitMutation([](FreeExamProject &p) { p.examTitle = QStringLiteral("Final"); });
  EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("freeExamHeaderCard")), header);
}

}  // namespace
