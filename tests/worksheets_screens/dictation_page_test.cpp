// The vocabulary dictation tool: what it opens on, the practice session of each mode, results
// sent to a coded assignment, custom words and the printable sheet.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/choice_chips.h"
#include "platform/core/number_forms.h"
#include "platform/ui/pdf_preview_control.h"
#include "screen_fixture.h"
#include "services/grade_preference_service.h"
#include "support/coro.h"
#include "support/qt_events.h"
#include "worksheets/dictation_practice.h"
#include "worksheets/dictation_practice_card.h"
#include "worksheets/vocabulary_dictation_page.h"

namespace {

struct Recorded {
  QString code;
  DictationResultEntry entry;
};

class DictationPageTest : public WorksheetScreenTest {
 protected:
  std::unique_ptr<VocabularyDictationPage> open(VocabularyDictationInputs inputs, bool withHook = true) {
    if (withHook) {
      inputs.recordResult = [this](QString code, DictationResultEntry entry) -> QCoro::Task<bool> {
        recorded_ << Recorded{code, entry};
        co_return delivers_;
      };
    }
    auto page = std::make_unique<VocabularyDictationPage>(std::move(inputs));
    page->resize(1000, 800);
    EXPECT_TRUE(eventually([&] { return !page->isLoading(); }));
    return page;
  }
  // Marks every word of the session as known, which ends it.
  static void finishOrally(VocabularyDictationPage &page) {
    page.chooseMode(DictationPracticeMode::oralFlashcards);
    while (!page.practice().finished()) page.recordOralResult(true);
  }
  QList<Recorded> recorded_;
  bool delivers_ = true;
};

TEST_F(DictationPageTest, OpensOnThePreferredGradeElsePrep3WithTenWords) {
  runTask(GradePreferenceService::clearGrade());
  auto page = open({.gradeId = std::nullopt, .unitNumber = 2, .itemCount = 0});
  EXPECT_EQ(page->selectedGradeId(), QStringLiteral("prep3"));
  EXPECT_EQ(page->itemCount(), 10);
  EXPECT_EQ(page->selectedWords(), page->unitWords().mid(0, 10));
  EXPECT_EQ(page->practice().sessionWords().size(), page->selectedWords().size());
  EXPECT_EQ(page->teacherName(), QStringLiteral(u"مستر اللغة الإنجليزية"));

  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("primary5")));
  auto preferred = open({.gradeId = std::nullopt, .unitNumber = 2});
  EXPECT_EQ(preferred->selectedGradeId(), QStringLiteral("p5"));
  EXPECT_EQ(preferred->sheetFileName(), QStringLiteral("P5_Unit2_Dictation_ModelA.pdf"));
  EXPECT_EQ(preferred->previewKey(), QStringLiteral("dict_pdf_p5_u2_A_%1").arg(preferred->sheetRevision()));
  runTask(GradePreferenceService::clearGrade());
}

TEST_F(DictationPageTest, ChangingTheGradeOpensItsFirstUnit) {
  auto page = open({.gradeId = QStringLiteral("p5"), .unitNumber = 3});
  EXPECT_EQ(page->unitNumber(), 3);
  page->selectGrade(QStringLiteral("sec1"));
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && page->selectedGradeId() == QLatin1String("sec1"); }));
  EXPECT_EQ(page->unitNumber(), 1);
}

TEST_F(DictationPageTest, CountChipsChooseTheFirstWordsOfTheUnit) {
  auto page = open({.gradeId = QStringLiteral("p5"), .unitNumber = 2});
  const int words = static_cast<int>(page->unitWords().size());
  ASSERT_GT(words, 5);
  flushDeletes();  // the chips of the empty list before the load
  auto *chips = child<ChoiceChips>(page.get(), "countChips");
  ASSERT_NE(chips, nullptr);
  EXPECT_EQ(chips->count(), static_cast<int>(dictationCountChoices(words).size()));
  QTest::mouseClick(chips->chip(0), Qt::LeftButton);
  EXPECT_EQ(page->itemCount(), 5);
  EXPECT_EQ(page->selectedWords(), page->unitWords().mid(0, 5));
  QStringList session, chosen;
  for (const auto &row : page->practice().sessionWords()) session << row.word;
  for (const auto &row : page->selectedWords()) chosen << row.word;
  session.sort();
  chosen.sort();
  EXPECT_EQ(session, chosen);
}

TEST_F(DictationPageTest, SpellingIsCheckedOnceAndTheNextWordFollows) {
  auto page = open({.gradeId = QStringLiteral("prep2"), .unitNumber = 1});
  const QString word = page->practice().current()->word;
  auto *field = child<QLineEdit>(page.get(), "spellingField");
  ASSERT_NE(field, nullptr);
  field->setText(QStringLiteral("  ") + word.toUpper() + QStringLiteral(" "));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(page->practice().answerState());
  EXPECT_TRUE(*page->practice().answerState());
  EXPECT_EQ(page->practice().correctCount(), 1);
  flushDeletes();
  auto *feedback = child<QLabel>(page.get(), "spellingFeedback");
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->text(), QStringLiteral(u"إجابة صحيحة! (") + word + QStringLiteral(")"));
  QTest::mouseClick(child<QPushButton>(page.get(), "nextButton"), Qt::LeftButton);
  EXPECT_EQ(page->practice().currentIndex(), 1);
  EXPECT_FALSE(page->practice().answerState());
}

TEST_F(DictationPageTest, AnAnswerAndTheNextWordChangeTheCardInPlace) {
  auto page = open({.gradeId = QStringLiteral("prep2"), .unitNumber = 1});
  page->chooseMode(DictationPracticeMode::meaningMcq);
  flushDeletes();
  const QList<const char *> kept = {"modeChips",      "practiceProgress", "correctCount",
                                    "meaningOption0", "meaningOption1",   "nextButton"};
  QList<QPointer<QWidget>> before;
  for (const char *name : kept) before << child<QWidget>(page.get(), name);
  for (int i = 0; i < kept.size(); ++i) ASSERT_TRUE(before[i]) << kept[i];
  EXPECT_TRUE(before.last()->isHidden()) << "no next word before an answer";

  const QString right = page->practice().current()->meaningAr;
  QPushButton *rightOption = nullptr;
  for (int i = 0; i < DictationPracticeCard::meaningOptions; ++i) {
    auto *option = child<QPushButton>(page.get(), QStringLiteral("meaningOption%1").arg(i).toLatin1().constData());
    if (option && option->isVisibleTo(page.get()) && option->property("meaning").toString() == right)
      rightOption = option;
  }
  ASSERT_NE(rightOption, nullptr);
  QTest::mouseClick(rightOption, Qt::LeftButton);
  EXPECT_EQ(page->practice().correctCount(), 1);
  flushDeletes();
  for (int i = 0; i < kept.size(); ++i) EXPECT_EQ(before[i].data(), child<QWidget>(page.get(), kept[i])) << kept[i];
  EXPECT_EQ(child<QLabel>(page.get(), "correctCount")->text(), QStringLiteral(u"الصحيح: 1"));
  EXPECT_FALSE(rightOption->styleSheet().isEmpty()) << "the right meaning is marked";
  EXPECT_FALSE(before.last()->isHidden());

  QTest::mouseClick(qobject_cast<QPushButton *>(before.last().data()), Qt::LeftButton);
  EXPECT_EQ(page->practice().currentIndex(), 1);
  flushDeletes();
  for (int i = 0; i < kept.size(); ++i) EXPECT_EQ(before[i].data(), child<QWidget>(page.get(), kept[i])) << kept[i];
  EXPECT_TRUE(rightOption->styleSheet().isEmpty());
  EXPECT_TRUE(before.last()->isHidden());
}

TEST_F(DictationPageTest, EveryFinishedSessionSendsOneResultToTheAssignment) {
  auto page = open(
      {.gradeId = QStringLiteral("p4"), .unitNumber = 1, .assignmentCode = QStringLiteral(" HW-42 "), .itemCount = 3});
  finishOrally(*page);
  ASSERT_TRUE(eventually([&] { return recorded_.size() == 1; }));
  EXPECT_EQ(recorded_[0].code, QStringLiteral("HW-42"));
  EXPECT_EQ(recorded_[0].entry.studentName, QStringLiteral(u"طالب"));
  EXPECT_EQ(recorded_[0].entry.score, 3);
  EXPECT_EQ(recorded_[0].entry.total, 3);
  EXPECT_FALSE(recorded_[0].entry.submittedAtIso.isEmpty());
  flushDeletes();
  auto *note = child<QLabel>(page.get(), "resultNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), QStringLiteral(u"تم تسليم النتيجة بنجاح لكود الواجب ( HW-42 )"));
  EXPECT_EQ(child<QLabel>(page.get(), "resultScore")->text(), QStringLiteral(u"النتيجة: ") + number_forms::score(3, 3));
  QTest::mouseClick(child<QPushButton>(page.get(), "restartButton"), Qt::LeftButton);
  finishOrally(*page);
  ASSERT_TRUE(eventually([&] { return recorded_.size() == 2; }));

  auto blank =
      open({.gradeId = QStringLiteral("p4"), .unitNumber = 1, .assignmentCode = QStringLiteral("   "), .itemCount = 2});
  finishOrally(*blank);
  flushDeletes();
  EXPECT_EQ(recorded_.size(), 2);
  EXPECT_EQ(child<QLabel>(blank.get(), "resultNote"), nullptr);
}

// A result that did not reach the assignment is said, never shown as handed in: the record
// failed, or the page was opened with a code but no way to record it.
TEST_F(DictationPageTest, AResultThatWasNotRecordedIsNotShownAsHandedIn) {
  const QString failed =
      QStringLiteral(u"تعذر تسليم النتيجة لكود الواجب (HW-42)؛ تأكد من الاتصال ومن الكود ثم أعد المحاولة.");
  for (const bool withHook : {true, false}) {
    delivers_ = false;
    auto page = open(
        {.gradeId = QStringLiteral("p4"), .unitNumber = 1, .assignmentCode = QStringLiteral("HW-42"), .itemCount = 2},
        withHook);
    finishOrally(*page);
    ASSERT_TRUE(eventually([&] { return page->resultDelivered().has_value(); })) << withHook;
    EXPECT_FALSE(*page->resultDelivered());
    flushDeletes();
    EXPECT_EQ(child<QLabel>(page.get(), "resultNote")->text(), failed) << withHook;
  }
}

TEST_F(DictationPageTest, ACustomWordLeadsTheSessionAndTheSheet) {
  auto page = open({.gradeId = QStringLiteral("p5"), .unitNumber = 2});
  RevisionVocabRow row;
  row.word = QStringLiteral("kite");
  row.meaningAr = QStringLiteral(u"طائرة ورقية");
  const int before = page->sheetRevision();
  page->addCustomWord(row);
  EXPECT_EQ(page->selectedWords().size(), 11);
  EXPECT_EQ(page->practice().sessionWords().size(), 11);
  EXPECT_EQ(page->buildPdfConfig().words.first().word, QStringLiteral("kite"));
  EXPECT_GT(page->sheetRevision(), before);

  QTest::mouseClick(child<QToolButton>(page.get(), "addCustomWordAction"), Qt::LeftButton);
  QDialog *form = openForm(page.get());
  fill(form, "customWord", QStringLiteral("sun"));
  confirm(form);  // no meaning: the form stays open
  EXPECT_TRUE(form->isVisible());
  fill(form, "customMeaning", QStringLiteral(u"شمس"));
  confirm(form);
  ASSERT_TRUE(eventually([&] { return page->selectedWords().size() == 12; }));
  EXPECT_EQ(page->unitWords().first().word, QStringLiteral("sun"));
}

TEST_F(DictationPageTest, TheSheetFollowsItsSwitchesAndIsShared) {
  auto page = open({.gradeId = QStringLiteral("p5"), .unitNumber = 2});
  DictationSheetConfig config = page->buildPdfConfig();
  EXPECT_EQ(config.gradeTitle, QStringLiteral(u"الصف الخامس الابتدائي (English 5)"));
  EXPECT_TRUE(config.unitTitle.startsWith(QStringLiteral("Unit 2")));
  EXPECT_TRUE(config.arabicToEnglish);
  EXPECT_TRUE(config.includeAnswerKey);
  page->chooseModel(QStringLiteral("B"));
  page->setAnswerKey(false);
  config = page->buildPdfConfig();
  EXPECT_EQ(config.modelLetter, QStringLiteral("B"));
  EXPECT_FALSE(config.includeAnswerKey);
  EXPECT_EQ(page->sheetFileName(), QStringLiteral("P5_Unit2_Dictation_ModelB.pdf"));

  page->show();
  page->showTab(1);
  auto *preview = page->findChild<PdfPreviewControl *>();
  ASSERT_TRUE(eventually([&] { return preview->renderedKey() == page->previewKey(); }));
  EXPECT_TRUE(preview->bytes().startsWith("%PDF"));
  QTest::mouseClick(child<QToolButton>(page.get(), "shareAction"), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !printing_->sharedBytes.isEmpty(); }));
  EXPECT_EQ(printing_->sharedName, QStringLiteral("P5_Unit2_Dictation_ModelB.pdf"));
}

}  // namespace
