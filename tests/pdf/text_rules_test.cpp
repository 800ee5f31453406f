// The text rules shared by every PDF builder: the Arabic-script test, cleaning, initials.
#include <gtest/gtest.h>

#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/pdf/pdf_branding_assets.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace {

// Not fromUtf16: it would take a leading U+FEFF for a byte-order mark and drop it.
QString u(const char16_t *s) { return QStringView(s).toString(); }

TEST(ContainsArabic, RangeBoundsAndOtherScripts) {
  struct Case {
    const char16_t *text;
    bool arabic;
  };
  const Case cases[] = {
      {u"", false},
      {u"Hello, World 123 !?", false},
      {u"\u0600", true},
      {u"\u06FF", true},
      {u"\u05FF\u0700", false},
      {u"\u0750", true},
      {u"\u077F", true},
      {u"\u0780", false},
      {u"\u08A0", true},
      {u"\u08FF", true},
      {u"\u089F", false},
      {u"\uFB50", true},
      {u"\uFDFF", true},
      {u"\uFB4F\uFE00", false},
      {u"\uFE70", true},
      {u"\uFEFF", true},
      {u"\uFE6F\uFF00", false},
      {u"Name: \u0623\u062D\u0645\u062F", true},  // one Arabic word among Latin
      {u"\U0001F600", false},                     // a surrogate pair stays outside every range
  };
  for (const Case &c : cases)
    EXPECT_EQ(ExamPdfTemplateEngine::containsArabic(u(c.text)), c.arabic) << u(c.text).toStdString();
}

TEST(SafePdfText, PassesTextThrough) {
  const QString text = u(u"  \u0633\u0624\u0627\u0644 \U0001F600 \t x ");
  EXPECT_EQ(ExamPdfTemplateEngine::safePdfText(text), text);
}

TEST(Clean, RemovesSymbolsCollapsesBlanksAndTrims) {
  struct Case {
    const char16_t *in;
    const char16_t *out;
  };
  const Case cases[] = {
      {u"\U0001F600 \u2764  \U0001FAFF \u2600 \u27BF", u""},  // only removed symbols and spaces
      {u"a\u2764b", u"ab"},                                   // heart from U+2600-27BF
      {u"\u2B50 7 \u0628", u"\u2B50 7 \u0628"},               // star, digit and Arabic letter stay
      {u"\U0001F2FF\U0001FB00", u"\U0001F2FF\U0001FB00"},     // just outside the pictograph block
      {u"\u25FF\u27C0", u"\u25FF\u27C0"},                     // just outside the symbol block
      {u"a\t\tb", u"a b"},
      {u"a \t b", u"a b"},
      {u"a\tb", u"a\tb"},      // a single tab stays
      {u"a\n\nb", u"a\n\nb"},  // line breaks stay
      {u"\n  text  \t\n", u"text"},
      {u"\u2764\uFE0F\u200D", u"\uFE0F\u200D"},  // selectors and joiners stay
  };
  for (const Case &c : cases) EXPECT_EQ(SharedPdfFonts::clean(u(c.in)), u(c.out)) << u(c.in).toStdString();
}

TEST(TeacherInitials, FromTheCleanedName) {
  struct Case {
    const char16_t *name;
    QString initials;
  };
  const Case cases[] = {
      {u"", PdfBrandingAssets::defaultMonogram()},
      {u"  \t \U0001F600 ", PdfBrandingAssets::defaultMonogram()},
      {u"sara", QStringLiteral("SA")},
      {u"m", QStringLiteral("M")},
      {u"ahmed ali hassan", QStringLiteral("AA")},
      {u"  omar \n  khaled ", QStringLiteral("OK")},
      {u"\u0623\u062D\u0645\u062F \u0639\u0644\u064A", u(u"\u0623\u0639")},
  };
  for (const Case &c : cases) EXPECT_EQ(PdfBrandingAssets::teacherInitials(u(c.name)), c.initials);
  EXPECT_EQ(PdfBrandingAssets::defaultMonogram().size(), 2);
}

}  // namespace
