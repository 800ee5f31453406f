// The dictionary's screens where they hold logic: the lesson split and core words, the talking
// lessons' auto-play (it must end with the screen), the quick word sheet's save, page
// translation answers shown as plain text, and the reader's text selection.
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "dictionary/camera_page_translator_service.h"
#include "dictionary/unit_lesson_division.h"
#include "dictionary_fixture.h"
#include "dictionary_screens/dictionary_entry_card.h"
#include "dictionary_screens/english_dictionary_page.h"
#include "dictionary_screens/page_translation_flow.h"
#include "dictionary_screens/quick_vocab_bottom_sheet.h"
#include "dictionary_screens/unit_talking_lessons_page.h"
#include "dictionary_screens/wordbook_modal_sheet.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/ui/snack_bar.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/elided_label.h"
#include <QToolButton>
#include "support/fake_ai_proxy.h"
#include "support/fake_http_endpoint.h"
#include "support/sample_pdf.h"
#include "support/waits.h"

namespace {

// The words run from w0 to w(n-1) with meanings numbered alike, so a test can tell from the text
// alone which place a word came from. With n = 0 the list is empty.
QList<BankVocab> dictionaryScreensWords(int n) {
  QList<BankVocab> out;
  for (int i = 0; i < n; ++i)
    out << BankVocab{QStringLiteral("w%1").arg(i), QStringLiteral("noun"), QStringLiteral(u"م%1").arg(i)};
  return out;
}

// Adds a navigator to the dictionary fixture for the screens to use. The root is a plain pointer
// to an object this class owns, so TearDown clears the root before destroying the navigator; the
// other order would leave it dangling for a moment. The hooks are emptied too, because a test may
// have put in a lambda that holds references to its own locals.
class DictionaryScreensTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    navigator_ = std::make_unique<Navigator>();
    Navigator::setRoot(navigator_.get());
  }
  void TearDown() override {
    Navigator::setRoot(nullptr);
    navigator_.reset();
    LibraryScreenHooks::instance() = {};
    DictionaryTest::TearDown();
  }
  std::unique_ptr<Navigator> navigator_;
};

// The dictionary page's entry cards in the column's order, and whether all of its cards are
// in view (none kept aside, hidden).
QList<DictionaryEntryCard *> dictionaryScreensShownCards(const EnglishDictionaryPage &page) {
  QList<DictionaryEntryCard *> shown;
  for (DictionaryEntryCard *card : page.findChildren<DictionaryEntryCard *>())
    if (card->isVisible()) shown << card;
  // findChildren follows the tree of objects, not the places in the layout, and a card shown again
  // may be older than its neighbours. Sorting by layout index gives the order the student sees.
  std::sort(shown.begin(), shown.end(), [](const DictionaryEntryCard *a, const DictionaryEntryCard *b) {
    return a->parentWidget()->layout()->indexOf(a) < b->parentWidget()->layout()->indexOf(b);
  });
  return shown;
}

// Every card the results ask for drawn, each the entry of its place, and no other card left.
bool dictionaryScreensShowTheResults(const EnglishDictionaryPage &page) {
  const QList<DictionaryEntryCard *> shown = dictionaryScreensShownCards(page);
  // The results may outnumber the cards on a page, so the expected count is the smaller of the
  // two. While cards are still being drawn the counts differ and this returns false, which lets
  // callers poll it.
  if (shown.size() != std::min<qsizetype>(page.results().size(), EnglishDictionaryPage::cardsPerPage)) return false;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (!shown[i]->entry().sameAs(page.results()[i])) return false;
  // This search counts hidden cards too, so equality fails if a card from earlier results is still
  // kept aside.
  return page.findChildren<DictionaryEntryCard *>().size() == shown.size();
}

}  // namespace

// Typing on narrows the results: each letter's results are drawn as cards in their order (the
// first few with the letter, the rest in later turns), a card whose entry the letter before had
// drawn already is the same card shown again, and the cards of the results gone are let go of.
TEST_F(DictionaryScreensTest, TypingOnDrawsEachLettersResultsAndShowsTheCardsStillFoundAgain) {
  EnglishDictionaryPage page;
  page.resize(900, 800);
  page.show();
  // The page has to finish loading and drawing its opening results first, or the cards counted
  // after typing could belong to those.
  ASSERT_TRUE(eventually([&] { return !page.isLoading() && dictionaryScreensShowTheResults(page); }));
  QTest::keyClicks(page.searchBox(), QStringLiteral("te"));
  // The letter's own turn draws the first cards only: the others wait for the turns after it is painted.
  ASSERT_GT(page.results().size(), EnglishDictionaryPage::cardsAtOnce);
  // Only events already posted are delivered here, and timers do not run, so the cards left for
  // later turns must still be missing when the next line counts.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(dictionaryScreensShownCards(page).size(), EnglishDictionaryPage::cardsAtOnce);
  ASSERT_TRUE(eventually([&] { return dictionaryScreensShowTheResults(page); }));
  // Cards are remembered by word. QPointer turns null when its card is deleted, so a new card that
  // happens to get a freed card's address cannot pass for the old one.
  QHash<QString, QPointer<DictionaryEntryCard>> before;
  for (DictionaryEntryCard *card : dictionaryScreensShownCards(page)) before.insert(card->entry().word, card);

  QTest::keyClicks(page.searchBox(), QStringLiteral("a"));
  EXPECT_EQ(page.searchBox()->text(), QStringLiteral("tea"));
  EXPECT_EQ(words(page.results()), words(DictionaryService::searchOfflineInstant(QStringLiteral("tea"))));
  ASSERT_TRUE(eventually([&] { return dictionaryScreensShowTheResults(page); }));
  int again = 0;
  for (DictionaryEntryCard *card : dictionaryScreensShownCards(page))
    if (before.contains(card->entry().word)) {
      // The pointers are compared, not the entries: an equal card built anew would fail.
      EXPECT_EQ(before.value(card->entry().word), card) << card->entry().word.toStdString();
      ++again;
    }
  // The two bounds keep the loop from passing for nothing: at least one card was shown again, and
  // at least one of the cards for "te" did not stay for "tea".
  EXPECT_GT(again, 0);
  EXPECT_LT(again, before.size());
  // Drawn card by card into the column, what is on screen is what drawing the page afresh gives.
  const QImage onScreen = page.screen()->grabWindow(page.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  // Both pictures are brought to one pixel format, since QImage's comparison also fails when
  // formats differ.
  EXPECT_EQ(onScreen, page.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Each case gives the group sizes of both splits and the number of core words. Paired groups share
// the words over at most three groups, with the extra ones going to the first: 20 gives 7, 7, 6.
// Single groups hold a sixth of the words, rounded up, and the last takes what is left: 100 gives
// five of 17 and one of 15, while 20 gives five of 4 and no sixth group. A list too short for all
// the groups makes fewer, never empty ones.
TEST(UnitLessonDivisionTest, SplitsIntoGroupsAndTakesTheCoreWords) {
  struct Case {
    int n;
    QList<int> paired;
    QList<int> single;
    int core;
  };
  const QList<Case> cases = {{0, {}, {}, 0},
                             {1, {1}, {1}, 1},
                             {3, {1, 1, 1}, {1, 1, 1}, 3},
                             {7, {3, 2, 2}, {2, 2, 2, 1}, 4},
                             {20, {7, 7, 6}, {4, 4, 4, 4, 4}, 11},
                             {100, {34, 33, 33}, {17, 17, 17, 17, 17, 15}, 56}};
  for (const Case &c : cases) {
    const QList<BankVocab> words = dictionaryScreensWords(c.n);
    QList<int> paired, single;
    for (const UnitLessonDivision &d : UnitLessonDivision::createDivisions(words)) paired << int(d.words.size());
    for (const UnitLessonDivision &d : UnitLessonDivision::createDivisions(words, true)) single << int(d.words.size());
    EXPECT_EQ(paired, c.paired) << c.n;
    EXPECT_EQ(single, c.single) << c.n;
    EXPECT_EQ(UnitLessonDivision::coreOf(words).size(), c.core) << c.n;
  }
  const QList<UnitLessonDivision> seven = UnitLessonDivision::createDivisions(dictionaryScreensWords(7));
  // A paired group covers two lessons, so the second one is named for lessons 3 and 4. Seven words
  // split 3, 2, 2, so the first group holds w0 to w2 and this one starts at w3.
  EXPECT_EQ(seven[1].id, QStringLiteral("lessons_3_4"));
  EXPECT_EQ(seven[1].words.first().word, QStringLiteral("w3"));
  // The bare word has neither kind nor meaning. Its copied line keeps the empty brackets and the
  // space after the colon, and it has no example line; the full word gets one.
  BankVocab bare{QStringLiteral("go"), QString(), QString()};
  BankVocab full{QStringLiteral("see"),      QStringLiteral("verb"), QStringLiteral(u"يرى"), {}, {}, {},
                 QStringLiteral("I see it.")};
  EXPECT_EQ(
      UnitLessonDivision::copyText({bare, full}, QStringLiteral("Unit 1"), QStringLiteral(u"الصف")),
      QStringLiteral(
          u"📋 أهم مفردات Unit 1 — الصف:\n1. go (): \n2. see (verb): يرى\n   مثال: I see it.\n\nعبر تطبيق «Tarnavelo»\n"));
}

TEST_F(DictionaryScreensTest, AutoPlayWalksTheShownWordsAndEndsWithTheScreen) {
  Clock::setTimeScaleForTesting(0.01);
  BankUnit unit;
  unit.unitNumber = 2;
  unit.title = QStringLiteral("Travel");
  unit.vocabulary = dictionaryScreensWords(3);
  // The page is made on the heap because the test deletes it in the middle of a run.
  auto *page = new UnitTalkingLessonsPage(QuestionBankHubService::supportedGrades().first(), unit);
  page->startAutoPlay();
  EXPECT_TRUE(page->isAutoPlaying());
  ASSERT_TRUE(eventually([page] { return page->autoPlayIndex() == 1; }));
  // Narrowing the list stops the run.
  page->setCoreWordsOnly(true);
  EXPECT_FALSE(page->isAutoPlaying());
  // Narrowing ended the first run, so a second is started; without it the page would be deleted
  // with nothing playing and the check below would prove little.
  page->startAutoPlay();
  QPointer<UnitTalkingLessonsPage> watch(page);
  delete page;
  // Runs the timers that fall due within one step of auto-play. A step left behind by the deleted
  // page would fire here and reach a freed object, instead of passing unnoticed.
  runTimersDueWithin(UnitTalkingLessonsPage::autoPlayStepMs);
  EXPECT_TRUE(watch.isNull());
}

// The status line names the word a run is speaking and its place; the list's search reaches the
// examples too, and the counter beside it counts what is shown.
TEST_F(DictionaryScreensTest, AutoPlaySaysWhichWordItSpeaksAndTheSearchReachesExamples) {
  Clock::setTimeScaleForTesting(0.01);
  BankUnit unit;
  unit.vocabulary = dictionaryScreensWords(3);
  // None of the words, kinds or meanings made by the helper contains "ion", so only this example
  // can match it. Its capitals also make the search ignore case.
  unit.vocabulary[2].example = QStringLiteral("A NATION of readers.");
  UnitTalkingLessonsPage page(QuestionBankHubService::supportedGrades().first(), unit);
  auto *status = page.findChild<ElidedLabel *>(QStringLiteral("autoPlayStatus"));
  EXPECT_EQ(status->fullText(), QStringLiteral(u"تشغيل ناطق تلقائي لجميع كلمات الدرس بالترتيب"));
  page.findChild<QPushButton *>(QStringLiteral("autoPlayButton"))->click();
  // The first word is announced within the click itself, with no wait. Places are counted from
  // one, so w0 is 1 of 3.
  EXPECT_EQ(status->fullText(), QStringLiteral(u"جاري نطق (1/3): w0"));
  ASSERT_TRUE(eventually([&] { return status->fullText() == QStringLiteral(u"جاري نطق (2/3): w1"); }));
  // The run ends by itself after the last word, and the status line must then return to its
  // resting text.
  ASSERT_TRUE(eventually([&] { return !page.isAutoPlaying(); }));
  EXPECT_EQ(status->fullText(), QStringLiteral(u"تشغيل ناطق تلقائي لجميع كلمات الدرس بالترتيب"));
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"اكتمل الاستماع التلقائي")));

  // Setting the text from code emits textChanged but not textEdited, so the list has to follow the
  // former for this to work.
  page.findChild<QLineEdit *>(QStringLiteral("lessonSearch"))->setText(QStringLiteral("ion"));
  ASSERT_EQ(page.shownWords().size(), 1);
  EXPECT_EQ(page.shownWords()[0].word, QStringLiteral("w2"));
  EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("lessonSearchCount"))->text(), QStringLiteral(u"كلمة واحدة"));
}

// One flip card at a time: its place and share, the steps before and after (closed at either
// end), the meaning once turned, and every step shows the next card unturned.
TEST_F(DictionaryScreensTest, TheLessonFlashcardsStepThroughTheShownWords) {
  BankUnit unit;
  unit.vocabulary = dictionaryScreensWords(3);
  UnitTalkingLessonsPage page(QuestionBankHubService::supportedGrades().first(), unit);
  page.resize(900, 800);
  page.show();
  page.findChild<QToolButton *>(QStringLiteral("viewMode"))->click();
  // In card view the button's tip names the view it leads back to, which shows that the click took
  // effect.
  EXPECT_EQ(page.findChild<QToolButton *>(QStringLiteral("viewMode"))->toolTip(), QStringLiteral(u"عرض قائمة الكروت"));
  // Both helpers look the widget up again at each call, because turning or stepping may replace
  // the card's widgets. A pointer kept across a step could be stale.
  const auto label = [&page](const char *name) { return page.findChild<QLabel *>(QString::fromLatin1(name)); };
  const auto button = [&page](const char *name) { return page.findChild<QPushButton *>(QString::fromLatin1(name)); };
  // The share is the position over the count, cut down to a whole percent: 2 of 3 is 66.67 and
  // shows as 66%, not 67%.
  for (const auto &[position, share] :
       {std::pair{u"بطاقة 1 من 3", "33%"}, {u"بطاقة 2 من 3", "66%"}, {u"بطاقة 3 من 3", "100%"}}) {
    ASSERT_TRUE(eventually([&] {
      // The label may be missing while a card is being replaced, so it is checked for null before
      // its text is read.
      return label("talkingFlashcardPosition") &&
             label("talkingFlashcardPosition")->text() == QString::fromUtf16(position);
    }));
    EXPECT_EQ(label("talkingFlashcardShare")->text(), QString::fromLatin1(share));
    EXPECT_TRUE(label("talkingFlashcardHint")) << "a card is shown unturned";
    // cardIndex counts from zero while the position label counts from one, so with three cards the
    // ends are 0 and 2.
    EXPECT_EQ(button("talkingFlashcardPrevious")->isEnabled(), page.cardIndex() > 0);
    EXPECT_EQ(button("talkingFlashcardNext")->isEnabled(), page.cardIndex() < 2);
    QTest::mouseClick(page.findChild<QWidget *>(QStringLiteral("talkingFlashcard")), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return label("talkingFlashcardMeaning") != nullptr; }));
    // The helper numbered the meanings like the words, so this proves that the turned card belongs
    // to the current place and not to the one before.
    EXPECT_EQ(label("talkingFlashcardMeaning")->text(), QStringLiteral(u"م%1").arg(page.cardIndex()));
    // On the last card the button is closed and the loop simply ends. On the others the step is
    // taken with the meaning showing, so the hint checked in the next round proves that the new
    // card starts unturned.
    if (button("talkingFlashcardNext")->isEnabled()) button("talkingFlashcardNext")->click();
  }
}

// The share button hands on the word, its sound, kind and meaning, the example pair when there is
// an English one, and the app's store page; without an example two empty lines come first.
TEST_F(DictionaryScreensTest, SharingAnEntryHandsOnItsDetailsAndTheStorePage) {
  // The store page's address is built from this package id, so it has to be set before the share
  // button is pressed.
  Config::setForTesting(Json{{"app", {{"packageId", "com.example.dictionary"}}}});
  const QString store = QStringLiteral("https://play.google.com/store/apps/details?id=com.example.dictionary");
  // The first entry has no sound and no example. Its brackets stay, empty, after the word, whereas
  // the second entry fills them and adds the example pair.
  const struct {
    DictionaryEntry entry;
    QString shared;
  } cases[] = {
      {DictionaryEntry{QStringLiteral("go"), QStringLiteral(u"يذهب"), QStringLiteral(u"فعل")},
       QStringLiteral(u"قاموس Tarnavelo:\n• go []\nالنوع: فعل\nالمعنى: يذهب\n\n\nحمّل التطبيق لمزيد من المفردات "
                      u"والمذكرات:\n") +
           store},
      {DictionaryEntry{QStringLiteral("see"), QStringLiteral(u"يرى"), QStringLiteral(u"فعل"), QStringLiteral("/siː/"),
                       QStringLiteral("I see it."), QStringLiteral(u"أراه.")},
       QStringLiteral(u"قاموس Tarnavelo:\n• see [/siː/]\nالنوع: فعل\nالمعنى: يرى\nمثال: I see it.\nأراه.\n\nحمّل "
                      u"التطبيق لمزيد من المفردات والمذكرات:\n") +
           store},
  };
  for (const auto &c : cases) {
    DictionaryEntryCard card(c.entry);
    QPushButton *share = card.findChild<QPushButton *>(QStringLiteral("shareEntry"));
    ASSERT_TRUE(share);
    EXPECT_EQ(share->toolTip(), QStringLiteral(u"مشاركة الكلمة"));
    share->click();
    // The shared text is read from the clipboard. It is polled, as it may arrive after the click,
    // and each case expects a different text, so the first case's text cannot satisfy the second.
    ASSERT_TRUE(eventually([&] { return Clipboard::text() == c.shared; })) << Clipboard::text().toStdString();
  }
  Config::resetForTesting();
}

// A filter chip shows as chosen only while the box is empty: not with the opening query, not with
// blanks typed, and again once the box is emptied.
TEST_F(DictionaryScreensTest, AFilterChipShowsAsChosenOnlyWhileNothingIsTyped) {
  EnglishDictionaryPage page(QStringLiteral("  take "));
  page.resize(900, 800);
  page.show();
  auto *box = page.findChild<QLineEdit *>(QStringLiteral("dictionarySearch"));
  auto *chips = page.findChild<ChoiceChips *>(QStringLiteral("dictionaryFilters"));
  // The opening query appears in the box without its outer blanks. The wait allows for its being
  // filled in after the page is made.
  ASSERT_TRUE(eventually([&] { return box->text() == QStringLiteral("take"); }));
  // An index of -1 means that no chip is chosen.
  EXPECT_EQ(chips->selectedIndex(), -1);
  // With the word selected, the first blank typed replaces it, which leaves exactly three blanks
  // in the box.
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("   "));
  EXPECT_EQ(chips->selectedIndex(), -1) << "blanks are typed text";
  // One backspace for each blank. Emptying the box by keys goes the way a student's typing does,
  // and the first chip must then show as chosen again.
  for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Backspace);
  ASSERT_TRUE(box->text().isEmpty());
  EXPECT_EQ(chips->selectedIndex(), 0);
}

TEST_F(DictionaryScreensTest, QuickWordSheetSavesToTheWordbookWithTheDocumentAndRemovesAgain) {
  QWidget host;
  host.resize(800, 700);
  QStringList asked;
  auto *sheet = new QuickVocabBottomSheet(
      QStringLiteral("quiz"), QStringLiteral("Unit 3 notes"), [&asked](const QString &q) { asked << q; }, &host);
  // The entry is looked up after the sheet is built, so shownEntry is read only once loading has
  // ended.
  ASSERT_TRUE(eventually([sheet] { return !sheet->isLoading(); }));
  ASSERT_TRUE(sheet->shownEntry());
  EXPECT_EQ(sheet->shownEntry()->word, QStringLiteral("quiz"));
  EXPECT_FALSE(sheet->isSavedMark());
  // toggleSave is one action for both directions. This first call stores the word, and the second
  // one below takes it out, with the mark and the wordbook's counter following each time.
  runTask(sheet->toggleSave());
  EXPECT_TRUE(sheet->isSavedMark());
  const QList<WordbookItem> saved = runTask(WordbookService::getWords());
  ASSERT_EQ(saved.size(), 1);
  // The document's title given to the sheet is stored with the word, so the wordbook can tell
  // where it was met.
  EXPECT_EQ(saved[0].sourceDocument, QStringLiteral("Unit 3 notes"));
  EXPECT_EQ(WordbookService::wordbookCountNotifier().value(), 1);
  runTask(sheet->toggleSave());
  EXPECT_FALSE(sheet->isSavedMark());
  EXPECT_EQ(WordbookService::wordbookCountNotifier().value(), 0);
  EXPECT_TRUE(QuickVocabBottomSheet::askAiQuestion(QStringLiteral("photosynthesis"))
                  .contains(QStringLiteral("\"photosynthesis\"")));
  delete sheet;
}

TEST_F(DictionaryScreensTest, ADamagedWordbookShowsItsGoodWordsSaysSoOnceAndKeepsOneCountLine) {
  QStringList told;
  // The handler has to be in place before the sheet reads the wordbook, or the notice would be
  // raised with nobody listening.
  Preferences::setNoticeHandler([&told](const QString &message) { told << message; });
  // Of the three stored items, the one whose word is a number is dropped. "dog" has no translation
  // and is still kept, so two words remain.
  Preferences::setString(QStringLiteral("vespra_wordbook_v2"),
                         QStringLiteral(R"([{"word":"cat","translation":"قطة"},{"word":5},{"word":"dog"}])"));
  QWidget host;
  host.resize(800, 700);
  auto *sheet = new WordbookModalSheet(&host);
  // Counts the labels that carry the summary line. A refresh that added a new line without
  // removing the old one would make this 2.
  const auto countLines = [sheet] {
    int lines = 0;
    for (const QLabel *label : sheet->findChildren<QLabel *>())
      if (label->text().contains(QStringLiteral(u"من قراءاتك للمذكرات والكتب"))) ++lines;
    return lines;
  };
  ASSERT_TRUE(eventually([&] { return countLines() == 1; }));
  EXPECT_EQ(sheet->filteredWords().size(), 2);
  EXPECT_EQ(told.size(), 1) << "told when the sheet first read the wordbook, not at the next edit";
  // Two edits of different kinds each make the sheet show its list again. Neither may add a second
  // count line or repeat the notice.
  runTask(sheet->toggleMastered(QStringLiteral("cat")));
  runTask(sheet->remove(QStringLiteral("dog")));
  EXPECT_EQ(countLines(), 1);
  EXPECT_EQ(told.size(), 1);
  delete sheet;
  // The handler holds a reference to a local list, so it is taken out before that list goes out of
  // scope.
  Preferences::setNoticeHandler({});
}

// A word starred in the English dictionary is in the student's wordbook with its meaning (the
// study centre's "دفتر كلماتي" counts it); the star pressed again takes it out of both.
TEST_F(DictionaryScreensTest, AWordStarredInTheDictionaryIsInTheWordbook) {
  EnglishDictionaryPage page(QStringLiteral("quiz"));
  page.resize(900, 800);
  page.show();
  DictionaryEntryCard *card = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (DictionaryEntryCard *shown : page.findChildren<DictionaryEntryCard *>())
      if (shown->findChild<QLabel *>(QStringLiteral("entryWord"))->text() == QStringLiteral("quiz")) card = shown;
    return card != nullptr;
  }));
  // The meaning is copied before the star is pressed, so the comparison with the wordbook does not
  // depend on the card still being there.
  const QString meaning = card->findChild<QLabel *>(QStringLiteral("entryMeaning"))->text();
  // The second press uses this same button. QPointer shows whether saving the word replaced the
  // card, where a plain pointer would dangle.
  QPointer<QPushButton> star = card->findChild<QPushButton *>(QStringLiteral("favoriteButton"));
  QTest::mouseClick(star, Qt::LeftButton);
  // Saving finishes some time after the click, so the counter is awaited before the wordbook is
  // read.
  ASSERT_TRUE(eventually([] { return WordbookService::wordbookCountNotifier().value() == 1; }));
  const QList<WordbookItem> saved = runTask(WordbookService::getWords());
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved[0].word, QStringLiteral("quiz"));
  EXPECT_EQ(saved[0].translation, meaning);
  EXPECT_FALSE(meaning.isEmpty());
  EXPECT_TRUE(DictionaryService::isFavorite(QStringLiteral("quiz")));

  ASSERT_FALSE(star.isNull());
  QTest::mouseClick(star, Qt::LeftButton);
  ASSERT_TRUE(eventually([] { return WordbookService::wordbookCountNotifier().value() == 0; }));
  EXPECT_TRUE(runTask(WordbookService::getWords()).isEmpty());
  EXPECT_FALSE(DictionaryService::isFavorite(QStringLiteral("quiz")));
}

TEST_F(DictionaryScreensTest, PageTranslationAcceptsAFencedFallbackAnswerAndShowsItAsPlainText) {
  FakeHttpEndpoint chat;
  Config::setForTesting(Json{{"endpoints", {{"chatFallback", json::toStd(chat.url().toString())}}}});
  // The second vocabulary item is a bare number instead of an object, and the extracted text holds
  // markup. Both must get through to the sheet without harm to the rest.
  const Json page = {{"extractedText", "<b>The river</b>"},
                     {"arabicTranslation", "النهر"},
                     {"vocabulary", Json::array({Json{{"word", "river"}, {"ar", "نهر"}}, 7})}};
  // The answer arrives as a chat message with its JSON inside a fenced code block, so the fence
  // has to be taken off before it can be parsed.
  chat.respondJson(
      QStringLiteral("/openai"),
      Json{{"choices", Json::array({Json{{"message", {{"content", "```json\n" + page.dump() + "\n```"}}}}})}});
  const std::optional<Json> answer = runTask(CameraPageTranslatorService::translatePageImage(QByteArray("jpeg"))).value;
  ASSERT_TRUE(answer);
  const Json sent = *json::parse(chat.lastRequest(QStringLiteral("/openai"))->body);
  // The picture travels inside the message as a data URL: "anBlZw==" is the base64 form of the
  // four bytes "jpeg". It is the second part of the content, at index 1.
  EXPECT_EQ(sent["messages"][0]["content"][1]["image_url"]["url"], "data:image/jpeg;base64,anBlZw==");

  EnglishDictionaryPage dictionary;
  std::unique_ptr<QWidget> sheet(page_translation_flow::resultSheet(*answer, &dictionary));
  auto *text = sheet->findChild<QLabel *>(QStringLiteral("extractedText"));
  ASSERT_NE(text, nullptr);
  // A QLabel guesses the format by default and would draw these tags as bold text. With the format
  // fixed, the student sees them as written.
  EXPECT_EQ(text->textFormat(), Qt::PlainText);
  EXPECT_EQ(text->text(), QStringLiteral("<b>The river</b>"));
  EXPECT_EQ(sheet->findChildren<QPushButton *>().size() >= 2, true);  // a row for each item, the bad one empty
  // One bad item in the list is tolerated, but a vocabulary that is not a list at all makes
  // resultSheet throw.
  EXPECT_THROW(page_translation_flow::resultSheet(Json{{"vocabulary", "river"}}, &dictionary), std::exception);
  // No route set up: nothing is sent and there is no answer.
  Config::setForTesting(Json::object());
  EXPECT_FALSE(runTask(CameraPageTranslatorService::translatePageImage(QByteArray("jpeg"))).answered);
  // The single request is the one from the first call; the call without a route added none.
  EXPECT_EQ(chat.requestsTo(QStringLiteral("/openai")).size(), 1);
}

// A file that is empty, or no picture by its bytes whatever its name, is refused with the reason
// before anything is sent; an answer past what the sheet holds is refused, not shown.
TEST_F(DictionaryScreensTest, PageTranslationChecksTheFileBeforeSendingAndBoundsTheAnswer) {
  FakeAiProxy proxy;
  // The proxy is ready with a usable answer, so a refused file that was sent after all would show
  // up in the request count.
  proxy.answerText(QStringLiteral("{\"extractedText\": \"x\"}"));
  EnglishDictionaryPage dictionary;
  const struct {
    const char *name;
    QByteArray bytes;
    const char16_t *said;
  } refused[] = {
      {"a file of no bytes", QByteArray(), u"الملف المختار فارغ (0 بايت)"},
      {"a PDF renamed .png", QByteArray("%PDF-1.7\n1 0 obj"), u"محتواه ملف PDF"},
      {"text", QByteArray("hello, this is no picture"), u"ليس صورة JPEG أو صورة PNG أو صورة WebP"},
  };
  for (const auto &c : refused) {
    // Only bytes are passed, with no file name, so each refusal can rest on the content alone.
    runTask(page_translation_flow::translateAndShow(&dictionary, c.bytes));
    ASSERT_TRUE(SnackBar::lastShown()) << c.name;
    EXPECT_TRUE(SnackBar::lastShown()->text.contains(QString::fromUtf16(c.said)))
        << c.name << ": " << SnackBar::lastShown()->text.toStdString();
  }
  EXPECT_EQ(proxy.requestCount(), 0) << "nothing refused is sent";

  proxy.answerText(QStringLiteral("{\"extractedText\": \"%1\"}").arg(QString(30001, u'x')));
  // These four bytes are no picture either, yet they go through: the check on the file belongs to
  // translateAndShow, while the service itself checks the size of the answer.
  const AiReading<Json> outsized = runTask(CameraPageTranslatorService::translatePageImage(QByteArray("jpeg")));
  // A refused answer has no value. The reason is carried in refusal and names the length found,
  // 30001 characters.
  EXPECT_FALSE(outsized.value);
  EXPECT_TRUE(outsized.refusal.contains(QStringLiteral(u"نص من 30001 حرف"))) << outsized.refusal.toStdString();
}

TEST_F(DictionaryScreensTest, ReaderSelectionHandsTheTextToTheQuickWordSheet) {
  const QString path = Folders::ensure(Folders::documents()) + QStringLiteral("/revision.pdf");
  {
    // The block closes the file before the reader opens it. Otherwise some of the bytes could
    // still be waiting in the buffer.
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(samplePdf(2));
  }
  QStringList looked;
  // The hook stands in for the real sheet and notes the word and the title in turn, so two entries
  // in the list mean exactly one call.
  LibraryScreenHooks::instance().openQuickWordSheet = [&looked](QWidget *, const QString &word, const QString &title) {
    looked << word << title;
  };
  LocalPdfReaderPage reader(QStringLiteral("Revision"), path);
  ASSERT_TRUE(reader.documentReady());
  reader.selectAll();
  EXPECT_TRUE(reader.selectedText().contains(QStringLiteral("Unit revision page 1")));
  EXPECT_TRUE(reader.selectionMenuShown());
  // Looking the selection up hands it over with the reader's title and closes the menu. The
  // selection itself is dropped only by clearSelection.
  reader.lookUpSelection();
  ASSERT_EQ(looked.size(), 2);
  EXPECT_EQ(looked[1], QStringLiteral("Revision"));
  EXPECT_FALSE(reader.selectionMenuShown());
  reader.clearSelection();
  EXPECT_TRUE(reader.selectedText().isEmpty());
  // A question in Arabic is passed on as typed, less its outer blanks, while the lone English word
  // gets an introduction that ends in a colon, with the word on its own line.
  EXPECT_EQ(LocalPdfReaderPage::teacherPrompt(QStringLiteral(u" اشرح هذا ")), QStringLiteral(u"اشرح هذا"));
  EXPECT_TRUE(LocalPdfReaderPage::teacherPrompt(QStringLiteral("river")).endsWith(QStringLiteral(":\nriver")));
}
