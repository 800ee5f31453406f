// The vocabulary cards a pupil presses: the spoken card's kind chip, its speaking state and its
// favourite star with what it says; the wordbook's rows and flashcards with their green marks of
// a learnt word and the walk through the filtered cards.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dictionary/dictionary_preference_keys.h"
#include "dictionary_fixture.h"
#include "curriculum/question_bank_hub_service.h"
#include "dictionary_screens/curriculum_talking_dictionary_page.h"
#include "dictionary_screens/dictionary_flashcards_sheet.h"
#include "dictionary_screens/talking_dictionary_parts.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/elided_label.h"
#include <QLineEdit>
#include "dictionary_screens/spoken_vocab_card.h"
#include "dictionary_screens/wordbook_modal_sheet.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include <QToolButton>
#include "platform/core/clock.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "support/waits.h"

namespace {

class VocabularyCardsTest : public DictionaryTest {
 protected:
  void TearDown() override {
    Clock::resetForTesting();
    DictionaryTest::TearDown();
  }
};

QPushButton *button(QWidget &card, const char *name) {
  return card.findChild<QPushButton *>(QString::fromLatin1(name));
}
QColor accentOf(QPushButton *b) { return b->property("accentColor").value<QColor>(); }

}  // namespace

// The first kind a part of speech names gives the chip (an adverb is no verb); a kind no row
// names is shown as stored, and an empty one gives no chip.
TEST_F(VocabularyCardsTest, ThePartOfSpeechChipNamesTheFirstKindInItsColour) {
  const struct {
    const char *partOfSpeech;
    const char16_t *label;
    QRgb color;
  } cases[] = {
      {"Adjective", u"صفة (adj)", ThemeAccents::lavender},  {"phrasal verb", u"فعل (v)", ThemeAccents::mint},
      {"adverb", u"ظرف (adv)", ThemeAccents::gold},         {"adv.", u"ظرف (adv)", ThemeAccents::gold},
      {"pronoun", u"اسم (n)", ThemeAccents::skyBlue},       {"idiom", u"تعبير (phrase)", ThemeAccents::pink},
      {"vocabulary", u"vocabulary", ThemeAccents::skyBlue},
  };
  for (const auto &c : cases) {
    SpokenVocabCard card(BankVocab{QStringLiteral("word"), QString::fromLatin1(c.partOfSpeech), QStringLiteral(u"م")},
                         false);
    auto *chip = card.findChild<StatusChip *>(QStringLiteral("spokenWordKind"));
    ASSERT_TRUE(chip) << c.partOfSpeech;
    EXPECT_EQ(chip->text(), QString::fromUtf16(c.label)) << c.partOfSpeech;
    EXPECT_EQ(chip->color().rgb(), QColor(c.color).rgb()) << c.partOfSpeech;
  }
  SpokenVocabCard bare(BankVocab{QStringLiteral("word"), QString(), QStringLiteral(u"م")}, false);
  EXPECT_FALSE(bare.findChild<StatusChip *>(QStringLiteral("spokenWordKind")));
}

// The slow button lights green from the press until a moment after the voice starts; the normal
// one stays blue meanwhile and shows the sound wave; then both come back to rest.
TEST_F(VocabularyCardsTest, TheSpeedThatSpeaksLightsUntilAMomentAfterTheVoiceStarts) {
  Clock::setTimeScaleForTesting(0.05);
  SpokenVocabCard card(BankVocab{QStringLiteral("voyage"), QStringLiteral("noun"), QStringLiteral(u"رحلة")}, false);
  QPushButton *normal = button(card, "spokenWordSpeak");
  QPushButton *slow = button(card, "spokenWordSpeakSlow");
  const QColor restingSlow = accentOf(slow);
  slow->click();
  EXPECT_TRUE(card.isSpeaking());
  EXPECT_TRUE(card.isSlowSpeech());
  EXPECT_EQ(accentOf(slow).rgb(), QColor(ThemeAccents::mint).rgb());
  EXPECT_EQ(accentOf(normal).rgb(), QColor(ThemeAccents::skyBlue).rgb());
  EXPECT_EQ(normal->property("accentIcon").toString(), QStringLiteral("graphic_eq"));
  ASSERT_TRUE(eventually([&] { return !card.isSpeaking(); }));
  EXPECT_EQ(accentOf(slow).rgb(), restingSlow.rgb());
  EXPECT_EQ(normal->property("accentIcon").toString(), QStringLiteral("volume_up"));

  normal->click();
  EXPECT_EQ(accentOf(normal).rgb(), QColor(ThemeAccents::mint).rgb());
  ASSERT_TRUE(eventually([&] { return !card.isSpeaking(); }));
  EXPECT_EQ(accentOf(normal).rgb(), QColor(ThemeAccents::skyBlue).rgb());
}

// A starred word is kept by its key, a card made afterwards shows it starred, and each press
// says what it did.
TEST_F(VocabularyCardsTest, TheStarKeepsTheWordByItsKeyAndSaysWhatItDid) {
  const BankVocab apple{QStringLiteral("Apple "), QStringLiteral("noun"), QStringLiteral(u"تفاحة")};
  {
    SpokenVocabCard card(apple, false);
    QPushButton *star = button(card, "spokenWordFavorite");
    EXPECT_EQ(star->toolTip(), QStringLiteral(u"إضافة للمفضلة"));
    star->click();
    EXPECT_EQ(dictionary_preferences::talkingFavorites.get(), QStringList{QStringLiteral("apple")});
    ASSERT_TRUE(SnackBar::lastShown());
    EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تمت إضافة الكلمة إلى المفضلة"));
    EXPECT_EQ(star->toolTip(), QStringLiteral(u"إزالة من المفضلة"));
  }
  SpokenVocabCard again(BankVocab{QStringLiteral("apple"), QStringLiteral("noun"), QStringLiteral(u"تفاحة")}, false);
  QPushButton *star = button(again, "spokenWordFavorite");
  EXPECT_EQ(star->toolTip(), QStringLiteral(u"إزالة من المفضلة"));
  EXPECT_EQ(accentOf(star).rgb(), QColor(ThemeAccents::gold).rgb());
  star->click();
  EXPECT_TRUE(dictionary_preferences::talkingFavorites.get().isEmpty());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تمت الإزالة من المفضلة"));
}

namespace {
// Three saved words, the newest first: "cat" is learnt, "dog" and "owl" are not.
QList<WordbookItem> savedThreeWords() {
  for (const char *word : {"cat", "dog", "owl"}) {
    WordbookItem item = WordbookItem::create(QString::fromLatin1(word), QStringLiteral(u"معنى ") + word);
    item.exampleEn = QStringLiteral("A ") + word + QStringLiteral(" is here.");
    runTask(WordbookService::saveWord(item));
  }
  runTask(WordbookService::toggleMastered(QStringLiteral("cat")));
  return runTask(WordbookService::getWords());
}
}  // namespace

// A learnt word's row and card are framed in green, the others are not; the delete button says
// what it takes the word out of.
TEST_F(VocabularyCardsTest, ALearntWordIsFramedInGreenInTheListAndOnItsCard) {
  ASSERT_EQ(savedThreeWords().size(), 3);
  QWidget host;
  host.resize(800, 700);
  auto *sheet = new WordbookModalSheet(&host);
  ASSERT_TRUE(eventually([&] { return sheet->findChildren<CardFrame *>(QStringLiteral("wordbookRow")).size() == 3; }));
  const QColor green = AppTheme::current().success;
  int framed = 0;
  for (CardFrame *row : sheet->findChildren<CardFrame *>(QStringLiteral("wordbookRow"))) {
    const bool learnt = row->findChild<QToolButton *>(QStringLiteral("masteredSwitch"))->toolTip() ==
                        QStringLiteral(u"كلمة متقنة (اضغط للتغيير)");
    EXPECT_EQ(row->border() == green, learnt);
    framed += learnt;
    EXPECT_EQ(row->findChild<QToolButton *>(QStringLiteral("deleteWord"))->toolTip(),
              QStringLiteral(u"حذف من دفتر كلماتي"));
  }
  EXPECT_EQ(framed, 1);

  sheet->setStatusFilter(QStringLiteral(u"متقنة"));
  sheet->setCardsView(true);
  auto *card = sheet->findChild<CardFrame *>(QStringLiteral("wordbookCard"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->border(), green);
  EXPECT_TRUE(card->findChild<QLabel *>(QStringLiteral("wordbookCardHint")));
  QTest::mouseClick(card, Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return sheet->findChild<QLabel *>(QStringLiteral("wordbookCardMeaning")); }));
  EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("wordbookCardMeaning"))->text(), QStringLiteral(u"معنى cat"));
  EXPECT_TRUE(sheet->findChild<QLabel *>(QStringLiteral("wordbookCardExample"))->font().italic());
  delete sheet;
}

// Learning the second of the cards still to learn takes it out of them: the walk moves on by the
// three cards that were shown, lands past the end of the two left and shows the last of them.
TEST_F(VocabularyCardsTest, LearningACardMovesOnByTheCardsThatWereShown) {
  WordbookService::resetForTesting();
  for (const char *word : {"ant", "bee", "cow"})
    runTask(WordbookService::saveWord(WordbookItem::create(QString::fromLatin1(word), QStringLiteral(u"م"))));
  QWidget host;
  host.resize(800, 700);
  auto *sheet = new WordbookModalSheet(&host);
  ASSERT_TRUE(eventually([&] { return sheet->filteredWords().size() == 3; }));
  sheet->setStatusFilter(QStringLiteral(u"قيد الحفظ"));
  sheet->setCardsView(true);
  runTask(sheet->answerCard(false));  // not learnt: nothing changes, the walk moves on
  EXPECT_EQ(sheet->cardIndex(), 1);
  const QString second = sheet->filteredWords()[1].word;
  runTask(sheet->answerCard(true));
  EXPECT_EQ(sheet->cardIndex(), 2);
  ASSERT_EQ(sheet->filteredWords().size(), 2);
  EXPECT_FALSE(sheet->filteredWords()[0].word == second || sheet->filteredWords()[1].word == second);
  bool counterSaysLast = false;
  for (QLabel *label : sheet->findChildren<QLabel *>())
    counterSaysLast |= label->text() == QStringLiteral(u"بطاقة 2 من 2");
  EXPECT_TRUE(counterSaysLast);
  runTask(sheet->answerCard(true));
  EXPECT_EQ(sheet->cardIndex(), 1) << "two cards were shown: from the last back to the second";
  delete sheet;
}

// The drill's two badges count each answer; the back shows the examples only with an English
// one (the Arabic one only translates it), and the verb forms when there are some.
TEST_F(VocabularyCardsTest, TheDrillCountsItsAnswersAndShowsTheExamplesWithAnEnglishOne) {
  const DictionaryEntry bare{QStringLiteral("go"),    QStringLiteral(u"يذهب"), QStringLiteral(u"فعل"), {}, {},
                             QStringLiteral(u"أذهب.")};
  DictionaryEntry full = bare;
  full.exampleEn = QStringLiteral("I go.");
  full.forms = QStringLiteral("V1: go | V2: went | V3: gone");
  QWidget host;
  host.resize(800, 700);
  DictionaryFlashcardsSheet sheet({bare, full}, &host);
  const auto badge = [&sheet](const char *name) {
    return sheet.findChild<StatusChip *>(QString::fromLatin1(name))->text();
  };
  EXPECT_EQ(badge("flashcardKnownCount"), QStringLiteral(u"0 تم الحفظ"));
  sheet.flip();
  EXPECT_FALSE(sheet.findChild<QWidget *>(QStringLiteral("flashcardExamples")));
  sheet.answer(false);
  EXPECT_EQ(badge("flashcardReviewCount"), QStringLiteral(u"1 للمراجعة"));
  sheet.flip();
  auto *examples = sheet.findChild<QWidget *>(QStringLiteral("flashcardExamples"));
  ASSERT_TRUE(examples);
  QStringList lines;
  for (QLabel *label : examples->findChildren<QLabel *>()) lines << label->text();
  EXPECT_EQ(lines, (QStringList{QStringLiteral("I go."), QStringLiteral(u"أذهب.")}));
  EXPECT_EQ(sheet.findChild<QLabel *>(QStringLiteral("flashcardForms"))->text(), full.forms);
  sheet.answer(true);
  EXPECT_TRUE(sheet.isFinished());
  EXPECT_EQ(badge("flashcardKnownCount"), QStringLiteral(u"1 تم الحفظ"));
}

// Every form a caller passes names its grade; anything else opens the first preparatory year.
TEST_F(VocabularyCardsTest, TheTalkingDictionaryNamesItsGradeFromEveryForm) {
  const QList<std::pair<const char *, const char *>> cases = {
      {" M2 ", "prep2"}, {"s2", "sec2_bac"}, {"sec2_gen", "sec2_bac"}, {"prim5", "primary5"}, {"p4", "primary4"},
      {"sec3", "sec3"},  {"p2", "prep1"},    {"kg", "prep1"},          {"general", "prep1"},  {"x", "prep1"}};
  for (const auto &[form, id] : cases)
    EXPECT_EQ(CurriculumTalkingDictionaryPage::normalizeGradeId(QString::fromLatin1(form)), QString::fromLatin1(id))
        << form;
}

// A unit's card keeps a title that already names its unit and puts the number before a bare
// topic; the chosen grade's chip is filled with a check, the others outlined with their stage's
// icon; a search over the grade finds a word in any case and names its unit.
TEST_F(VocabularyCardsTest, TheTalkingDictionaryShowsItsGradesUnitsAndSearch) {
  BankUnit unit;
  unit.unitNumber = 3;
  unit.vocabulary = {BankVocab{QStringLiteral("voyage")}};
  for (const auto &[title, shown] : {std::pair{"UNIT 3: Travel", "UNIT 3: Travel"}, {"Travel", "Unit 3: Travel"}}) {
    unit.title = QString::fromLatin1(title);
    std::unique_ptr<QWidget> card(talking_dictionary::unitCard(
        unit, [] {}, nullptr));
    EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("unitEnglishTitle"))->text(), QString::fromLatin1(shown));
    EXPECT_EQ(card->findChild<ElidedLabel *>(QStringLiteral("unitGrammarNote"))->fullText(),
              QStringLiteral(u"المفردات اللغوية والتراكيب المقررة"));
  }

  CurriculumTalkingDictionaryPage page(QStringLiteral("m1"));
  ASSERT_TRUE(eventually([&] { return !page.isLoading(); }));
  auto *grades = page.findChild<ChoiceChips *>(QStringLiteral("talkingGrades"));
  const QList<BankGradeInfo> &all = QuestionBankHubService::supportedGrades();
  for (int i = 0; i < grades->count(); ++i) {
    const bool chosen = all[i].hubId == QStringLiteral("prep1");
    EXPECT_EQ(grades->chip(i)->property("accentLook").toInt(), int(chosen ? AccentLook::filled : AccentLook::outlined))
        << all[i].hubId.toStdString();
    const QString icon = grades->chip(i)->property("accentIcon").toString();
    if (chosen) EXPECT_EQ(icon, QStringLiteral("check"));
    if (!chosen && all[i].hubId.startsWith(QLatin1String("sec"))) EXPECT_EQ(icon, QStringLiteral("school"));
  }
  ASSERT_FALSE(page.units().isEmpty());
  page.findChild<QLineEdit *>(QStringLiteral("talkingSearch"))->setText(QStringLiteral("VOY"));
  const QList<SpokenVocabCard *> found = page.findChildren<SpokenVocabCard *>();
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0]->findChild<QLabel *>(QStringLiteral("spokenWord"))->text(), QStringLiteral("voyage"));
}
