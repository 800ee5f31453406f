// The mixed-direction rule: Arabic labels with English names, numbers and brackets, and English
// lines with Arabic names, laid out the way a label lays them out, read left to right.
#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include "platform/core/bidi_text.h"
#include "platform/core/number_forms.h"
#include "support/visual_order.h"

namespace {

using bidi::Direction;

// As a label lays it out: the direction is taken from the text itself.
QString shown(const QString &text) {
  return visual_order::ofLine(text, Qt::LayoutDirectionAuto, visual_order::mixedFont());
}

TEST(MixedDirectionRule, KeepsOrderAndBracketsOfEveryRun) {
  struct Case {
    const char16_t *text;
    Direction line;
    const char16_t *seen;  // left to right; an Arabic word as it is spelt
  };
  const Case cases[] = {
      // Arabic labels of the interface, English names at their end or start.
      {u"الصف الثالث الإعدادي (English 9)", Direction::rightToLeft, u"(English 9) الإعدادي الثالث الصف"},
      {u"4th Primary (English 4)", Direction::rightToLeft, u"4th Primary (English 4)"},
      {u"PDF (2 شهادات)", Direction::rightToLeft, u"(شهادات 2) PDF"},
      {u"1. الاختياري MRQ & MCQ (8M)", Direction::rightToLeft, u"MRQ & MCQ (8M) الاختياري .1"},
      {u"الزمن: 1.5 Hours", Direction::rightToLeft, u"1.5 Hours :الزمن"},
      {u"مواصفات (30 درجة • 2 MRQ من 5)", Direction::rightToLeft, u"(5 من 2 MRQ • درجة 30) مواصفات"},
      // Grammar formulas in Arabic lines: the "+" and the closing bracket stay in the formula.
      {u"التكوين: am / is / are + V-ing", Direction::rightToLeft, u"am / is / are + V-ing :التكوين"},
      {u"المفعول + have / has + been + P.P", Direction::rightToLeft, u"have / has + been + P.P + المفعول"},
      {u"التصريف الثالث (P.P)", Direction::rightToLeft, u"(P.P) الثالث التصريف"},
      // An English sentence that ends the line keeps its stop; one English word leaves the stop
      // to the Arabic sentence it ends.
      {u"الهدف: Read the text for the main idea.", Direction::rightToLeft, u"Read the text for the main idea. :الهدف"},
      {u"تعلمت اليوم كلمة English.", Direction::rightToLeft, u".English كلمة اليوم تعلمت"},
      // English in brackets, or a title with its own mark, leaves the stop to the Arabic sentence.
      {u"الكلمات البصرية الشائعة (Sight Words).", Direction::rightToLeft, u".(Sight Words) الشائعة البصرية الكلمات"},
      {u"اقرأ الوحدة Why Do We Like Stories?.", Direction::rightToLeft, u".Why Do We Like Stories? الوحدة اقرأ"},
      // A percentage keeps its sign after the number, alone and in an English stretch; a pair
      // that holds only English and numbers goes with the English inside it.
      {u"الدرس 33/36 (92%)", Direction::rightToLeft, u"(92%) 33/36 الدرس"},
      {u"99% تقييم إيجابي", Direction::rightToLeft, u"إيجابي تقييم 99%"},
      {u"نوع الخط (Tahoma • 100%)", Direction::rightToLeft, u"(Tahoma • 100%) الخط نوع"},
      {u"الصور (*.png *.jpg)", Direction::rightToLeft, u"(*.png *.jpg) الصور"},
      // A class's name keeps its number before its letter.
      {u"الفصل 3/A", Direction::rightToLeft, u"3/A الفصل"},
      {u"فصل 2-B اليوم", Direction::rightToLeft, u"اليوم 2-B فصل"},
      // English lines of the papers with an Arabic name or gloss.
      {u"Grade: 1st Year Secondary (General)   |   Teacher: أحمد محمد   |   Marks: 30", Direction::leftToRight,
       u"Grade: 1st Year Secondary (General)   |   Teacher: محمد أحمد   |   Marks: 30"},
      {u"Teacher: أ/ أحمد (الجيزة)", Direction::leftToRight, u"Teacher: (الجيزة) أحمد /أ"},
      {u"am / is / are + V-ing (المضارع المستمر)", Direction::leftToRight, u"am / is / are + V-ing (المستمر المضارع)"},
      {u"1st Year Secondary (General)  •  مواصفات (30 درجة • 2 MRQ من 5)", Direction::leftToRight,
       u"1st Year Secondary (General)  •  (5 من 2 MRQ • درجة 30) مواصفات"},
      // The items of an answer key: each Arabic answer stays after its own number.
      {u"Key: 1) تبرع • 2) صديق للبيئة • 3) Yes", Direction::leftToRight, u"Key: 1) تبرع • 2) للبيئة صديق • 3) Yes"},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const QString line = c.line == Direction::rightToLeft ? bidi::rightToLeftLine(text) : bidi::leftToRightLine(text);
    EXPECT_EQ(shown(line), QString::fromUtf16(c.seen)) << text.toStdString();
  }
}

TEST(MixedDirectionRule, RunsTakeTheirBracketsAndNumbersButNoLetterOfTheLine) {
  struct Case {
    const char16_t *text;
    Direction line;
    QList<bidi::Run> runs;
  };
  const Case cases[] = {
      {u"", Direction::rightToLeft, {}},
      {u"كلمة عربية فقط", Direction::rightToLeft, {}},
      {u"English only (9)", Direction::leftToRight, {}},
      {u"الصف (English 9)", Direction::rightToLeft, {{5, 11}}},                  // the pair around the run
      {u"PDF (2 شهادات)", Direction::rightToLeft, {{0, 3}}},                     // the bracket holds Arabic
      {u"أ (MCQ (8M)) ب", Direction::rightToLeft, {{2, 10}}},                    // nested pairs
      {u"عدد 2 MRQ من 5", Direction::rightToLeft, {{4, 5}}},                     // a number joined by a space
      {u"الوحدة 1 • Unit 1   🔊 26 كلمة", Direction::rightToLeft, {{11, 6}}},    // a count past a sign is Arabic
      {u"Teacher: أحمد 2", Direction::leftToRight, {{9, 4}}},                    // a trailing number stays English
      {u"سطر English\nEnglish سطر", Direction::rightToLeft, {{4, 7}, {12, 7}}},  // never across a line break
      {u"أ Read it. ب", Direction::rightToLeft, {{2, 7}}},                       // a stop inside the line is the line's
      {u"أ Read it!\nب", Direction::rightToLeft, {{2, 8}}},       // a stop that ends the line is the sentence's
      {u"جاهز \u2066MRQ\u2069", Direction::rightToLeft, {}},      // already set by its writer
      {u"نسبة 12.5% فقط", Direction::rightToLeft, {{5, 5}}},      // a percentage on its own
      {u"Score 92", Direction::leftToRight, {}},                  // an English line has no numbers to set
      {u"أ (Tahoma • 100%)", Direction::rightToLeft, {{2, 15}}},  // the pair that holds no Arabic
      {u"Thanks شكراً!", Direction::leftToRight, {{7, 5}}},        // a letter keeps its tanween
      {u"أ café ب", Direction::rightToLeft, {{2, 5}}},            // and its accent written apart
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(bidi::opposingRuns(text, c.line), c.runs) << text.toStdString();
  }
}

// A phrase of either script inside a line (a saved file's name in a message) keeps its own
// order: an Arabic name its ".pdf" at its end, an English one its brackets.
TEST(MixedDirectionRule, APhraseInALineKeepsItsOwnDirection) {
  const QString lead = QStringLiteral(u"تم حفظ الملف: ");
  EXPECT_EQ(shown(bidi::rightToLeftLine(lead + bidi::isolateOwnDirection(QStringLiteral(u"اختبار الوحدة 1.pdf")))),
            QStringLiteral(u"pdf.1 الوحدة اختبار :الملف حفظ تم"));
  EXPECT_EQ(shown(bidi::rightToLeftLine(lead + bidi::isolateOwnDirection(QStringLiteral("Report (2).pdf")))),
            QStringLiteral(u"Report (2).pdf :الملف حفظ تم"));
  EXPECT_EQ(shown(bidi::rightToLeftLine(QStringLiteral(u"الهدف: ") +
                                        bidi::isolateOwnDirection(QStringLiteral(u"يقرأ النص.")))),
            QStringLiteral(u".النص يقرأ :الهدف"));
  EXPECT_EQ(bidi::isolateOwnDirection(QString()), QString());
}

// A code of one word joined by hyphens is never broken at its hyphen when the line wraps.
TEST(MixedDirectionRule, ACodeStaysWholeOnItsLine) {
  const QString line = bidi::rightToLeftLine(QStringLiteral(u"أدخل رقم الطلب (مثال: BK-AB12CD) لإضافته"));
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
  const qsizetype afterHyphen = line.indexOf(u'-') + 1;
  ASSERT_GT(afterHyphen, 0);
  for (qsizetype at = afterHyphen; at < line.indexOf(u'A', afterHyphen) + 1; ++at) {
    breaks.setPosition(at);
    EXPECT_FALSE(breaks.isAtBoundary()) << "a break inside the code at " << at;
  }
  EXPECT_EQ(shown(line), QStringLiteral(u"لإضافته (BK-AB12CD :مثال) الطلب رقم أدخل"));
}

TEST(MixedDirectionRule, MarksOnceAndKeepsTheAmpersandOfAButton) {
  const QString label = QStringLiteral(u"1. الاختياري MRQ & MCQ (8M)");
  EXPECT_EQ(bidi::rightToLeftLine(bidi::rightToLeftLine(label)), bidi::rightToLeftLine(label));
  EXPECT_EQ(bidi::rightToLeftLine(QString()), QString());
  const QString button = bidi::rightToLeftButtonText(label);
  EXPECT_TRUE(button.contains(QStringLiteral("MRQ && MCQ"))) << button.toStdString();
  EXPECT_EQ(shown(QString(button).replace(QStringLiteral("&&"), QStringLiteral("&"))),
            shown(bidi::rightToLeftLine(label)));
  EXPECT_EQ(bidi::firstStrongDirection(QStringLiteral(u"1. الاختياري MCQ")), Direction::rightToLeft);
  EXPECT_EQ(bidi::firstStrongDirection(QStringLiteral(u"Teacher: أحمد")), Direction::leftToRight);
  EXPECT_EQ(bidi::firstStrongDirection(QStringLiteral("30 / 30"), Direction::rightToLeft), Direction::rightToLeft);
}

}  // namespace

// A score, a rank and a fraction have one form: the part first, whole after it, as one piece that
// an Arabic line cannot turn round; its percentage follows it in the line's reading order.
TEST(NumberForms, ReadTheSameInAnArabicAndAnEnglishLine) {
  struct Case {
    QString text;
    const char16_t *inEnglish;  // left to right, in an English line
    const char16_t *inArabic;   // left to right, in an Arabic line (read from the right)
  };
  const Case cases[] = {
      {number_forms::fraction(4, 5), u"4 / 5", u"4 / 5"},
      {number_forms::score(4, 5), u"4 / 5 (80%)", u"(80%) 4 / 5"},
      {number_forms::score(7.5, 10), u"7.5 / 10 (75%)", u"(75%) 7.5 / 10"},
      {number_forms::score(3, 0), u"3 / 0", u"3 / 0"},
      {number_forms::rank(1, 2), u"#1 / 2", u"#1 / 2"},
      {number_forms::fraction(0, 20000), u"0 / 20000", u"0 / 20000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(visual_order::ofLine(bidi::rightToLeftLine(QStringLiteral(u"النتيجة: ") + c.text), Qt::RightToLeft,
                                   visual_order::mixedFont()),
              QString::fromUtf16(c.inArabic) + QStringLiteral(u" :النتيجة"));
    EXPECT_EQ(visual_order::ofLine(bidi::leftToRightLine(QStringLiteral("Score: ") + c.text), Qt::LeftToRight,
                                   visual_order::mixedFont()),
              QStringLiteral("Score: ") + QString::fromUtf16(c.inEnglish));
  }
}

TEST(NumberForms, AFileSizeHasOneFormWhateverStatedIt) {
  const struct {
    qint64 bytes;
    const char16_t *shown;
  } sizes[] = {{0, u"0 ميجابايت"},
               {1536, u"1.5 كيلوبايت"},
               {1048575, u"1024.0 كيلوبايت"},
               {1048576, u"1.0 ميجابايت"},
               {5242880, u"5.0 ميجابايت"}};
  for (const auto &c : sizes) EXPECT_EQ(number_forms::fileSize(c.bytes), QString::fromUtf16(c.shown)) << c.bytes;
  const struct {
    const char16_t *stated;
    const char16_t *shown;
  } stated[] = {{u"51 KB", u"51 كيلوبايت"}, {u"2.5 mb", u"2.5 ميجابايت"},        {u"3,2MB", u"3.2 ميجابايت"},
                {u"1 GB", u"1 جيجابايت"},   {u"7 ميجا", u"7 ميجابايت"},          {u"تحميل مباشر", u"تحميل مباشر"},
                {u"51 KB ??", u"51 KB ??"}, {u"50.4 كيلوبايت", u"50.4 كيلوبايت"}};
  for (const auto &c : stated)
    EXPECT_EQ(number_forms::statedFileSize(QString::fromUtf16(c.stated)), QString::fromUtf16(c.shown));
}

TEST(NumberForms, APriceCarriesItsCurrencyOnce) {
  EXPECT_EQ(number_forms::price(QStringLiteral(" 150 ")), QStringLiteral(u"150 ج.م"));
  EXPECT_EQ(number_forms::price(QStringLiteral("150.5")), QStringLiteral(u"150.5 ج.م"));
  EXPECT_EQ(number_forms::price(QStringLiteral(u"150 ج.م")), QStringLiteral(u"150 ج.م"));
  EXPECT_EQ(number_forms::price(QStringLiteral(u"حسب الاتفاق")), QStringLiteral(u"حسب الاتفاق"));
}

namespace {

// A user's own direction controls that would disguise the text are left out of every line the
// rule makes; the app's own (paired isolates, a mark that starts a line or ties a bracket to its
// stretch) stay.
TEST(MixedDirectionRule, LeavesOutTheDirectionControlsThatWouldDisguiseAUsersText) {
  struct Case {
    const char16_t *text;
    const char16_t *kept;
  };
  const Case cases[] = {
      {u"\u202Eevil name", u"evil name"},
      {u"\u202Devil\u202C name", u"evil name"},
      {u"\u202Bname\u202C \u202Amore", u"name more"},
      {u"\u2067evil name", u"evil name"},
      {u"evil\u2069 name", u"evil name"},
      {u"\u2066a\u2067b\u2069c", u"a\u2067b\u2069c"},  // the pop closes the inner one
      {u"\u2067a\nb\u2069", u"a\nb"},                  // an isolate ends with its paragraph
      {u"evil\u200F name", u"evil name"},
      {u"\u0639\u0645\u0631\u200E \u0639\u0644\u064A", u"\u0639\u0645\u0631 \u0639\u0644\u064A"},
      {u"\u0633\u0627\u0645\u064A\u061C 12 evil", u"\u0633\u0627\u0645\u064A\u061C 12 evil"},
      // The app's own controls.
      {u"\u2066Unit 6\u2069 \u0627\u0644\u0648\u062D\u062F\u0629",
       u"\u2066Unit 6\u2069 \u0627\u0644\u0648\u062D\u062F\u0629"},
      {u"\u200FUnit 6: Why?", u"\u200FUnit 6: Why?"},
      {u"\u0627\u0644\u0635\u0648\u0631\u200E (*.png)", u"\u0627\u0644\u0635\u0648\u0631\u200E (*.png)"},
      {u"plain", u"plain"},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(bidi::withoutStrayControls(text), QString::fromUtf16(c.kept)) << text.toStdString();
    EXPECT_EQ(bidi::withoutStrayControls(bidi::withoutStrayControls(text)), QString::fromUtf16(c.kept));
  }
  QList<int> keptFrom;
  bidi::withoutStrayControls(QStringLiteral(u"a\u202Eb"), &keptFrom);
  EXPECT_EQ(keptFrom, QList<int>({0, 2}));

  // "evil name" reads in its own order in every line the rule makes of it.
  const QString evil = QStringLiteral(u"\u202Eevil name");
  EXPECT_EQ(shown(evil), QStringLiteral("eman live")) << "the plain rules reverse it";
  for (const QString &line : {bidi::ownDirectionLine(evil), bidi::rightToLeftLine(evil), bidi::leftToRightLine(evil),
                              bidi::rightToLeftMark(evil), bidi::isolateLeftToRight(evil)})
    EXPECT_EQ(shown(line), QStringLiteral("evil name"));
  EXPECT_EQ(shown(bidi::rightToLeftLine(QStringLiteral(u"\u0627\u0644\u0637\u0627\u0644\u0628: ") + evil)),
            QStringLiteral(u"evil name :\u0627\u0644\u0637\u0627\u0644\u0628"));
  EXPECT_EQ(shown(bidi::rightToLeftLine(QStringLiteral(u"\u2067evil name \u0639\u0645\u0631"))),
            QStringLiteral(u"\u0639\u0645\u0631 evil name"))
      << "an isolate left open no longer takes the rest of the line";
}

// Zero-width characters that draw nothing and shape nothing only hide ("Om\u200Bar" looks like
// "Omar"): the rule leaves them out. A non-joiner or joiner that shapes Arabic or Persian letters
// beside it, or joins two pictures into one emoji, is part of what is read and stays.
TEST(MixedDirectionRule, LeavesOutTheZeroWidthCharactersThatOnlyHide) {
  struct Case {
    const char16_t *text;
    const char16_t *kept;
  };
  const Case cases[] = {
      {u"Om\u200Bar", u"Omar"},
      {u"\uFEFFOmar\u2060", u"Omar"},
      {u"a\u200Cb c\u200Dd\u200D", u"ab cd"},
      {u"\u0639\u0645\u0631\u200B \u0639\u0644\u064A", u"\u0639\u0645\u0631 \u0639\u0644\u064A"},
      {u"01\u200D012\u200C345", u"01012345"},
      // What shapes: Persian's non-joiner, an Arabic letter held joined (past its vowel sign),
      // and emoji of several pictures (past a variation selector).
      {u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"},
      {u"\u0647\u064F\u200D \u0639\u0645\u0631", u"\u0647\u064F\u200D \u0639\u0645\u0631"},
      {u"\U0001F468\u200D\U0001F3EB", u"\U0001F468\u200D\U0001F3EB"},
      {u"\u2764\uFE0F\u200D\U0001F525", u"\u2764\uFE0F\u200D\U0001F525"},
      {u"\U0001F468\u200D", u"\U0001F468\u200D"},  // the next picture still to be typed
      {u"\U0001F468\u200Cx", u"\U0001F468x"},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(bidi::withoutStrayControls(text), QString::fromUtf16(c.kept)) << text.toStdString();
    EXPECT_EQ(bidi::rightToLeftLine(text), bidi::rightToLeftLine(QString::fromUtf16(c.kept)));
  }
  QList<int> keptFrom;
  bidi::withoutStrayControls(QStringLiteral(u"a\u200Bb"), &keptFrom);
  EXPECT_EQ(keptFrom, QList<int>({0, 2}));
}

}  // namespace
