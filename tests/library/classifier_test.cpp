// The classifier's tables: normalisation, term, kind, grade and the kind chips.
#include <gtest/gtest.h>

#include "library/post.h"
#include "library/smart_classifier.h"

namespace {

TEST(SmartClassifierTest, NormalisationFoldsLettersMarksDigitsAndSpaces) {
  const struct {
    const char16_t *in;
    const char16_t *out;
  } cases[] = {
      {u"", u""},
      {u"   \u00a0\ufeff ", u""},
      {u"مُـذَكِّرَة", u"مذكره"},
      {u"أإآا", u"اااا"},
      {u"مستوى ی ک", u"مستوي ي ك"},
      {u"٢٠٢٦", u"2026"},
      {u"  Grammar\tTERM\n 1 ", u"grammar term 1"},
      // A mark between two spaces leaves one space; every ECMAScript space counts as one.
      {u"a \u064b b\u2028\u3000c\u200a", u"a b c"},
      // Letters outside Latin and Arabic take the general case rules, the rest with them.
      {u"ÉCOLE Straße ΣΟΦΙΑ مذكرة", u"école straße σοφια مذكره"},
      {u"Zz@[`{", u"zz@[`{"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SmartClassifier::normalize(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
        << QString::fromUtf16(c.in).toStdString();
    EXPECT_EQ(SmartClassifier::normalize(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));  // from the memo
  }
}

TEST(SmartClassifierTest, TheMemoStopsGrowingAtItsBoundAndStaysRight) {
  SmartClassifier::clearThreadMemo();
  for (int i = 0; i < 4100; ++i) SmartClassifier::normalize(QStringLiteral("Word %1").arg(i));
  EXPECT_EQ(SmartClassifier::memoSizeForTesting(), 4000);
  EXPECT_EQ(SmartClassifier::normalize(QStringLiteral(u"NEW  أول")), QStringLiteral(u"new اول"));
  EXPECT_EQ(SmartClassifier::memoSizeForTesting(), 4000);
  SmartClassifier::clearThreadMemo();
}

TEST(SmartClassifierTest, TermTable) {
  const struct {
    const char16_t *text;
    const char16_t *term;
  } cases[] = {
      {u"امتحانات شهر أكتوبر", u"الترم الأول"},  {u"Revision term 2", u"الترم الثاني"},
      {u"term 1 and term 2", u"الكل"},           {u"مذكرة الصف الرابع", u"الكل"},
      {u"مراجعة الترم الثانى", u"الترم الثاني"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SmartClassifier::term(QString::fromUtf16(c.text)), QString::fromUtf16(c.term))
        << QString::fromUtf16(c.text).toStdString();
}

TEST(SmartClassifierTest, KindTableLabelsFirstThenText) {
  const struct {
    const char16_t *text;
    QStringList labels;
    const char16_t *kind;
  } cases[] = {
      {u"", {QStringLiteral("Grammar"), QStringLiteral("Exams")}, u"قواعد"},
      {u"", {QStringLiteral("Exams"), QStringLiteral("Grammar")}, u"امتحانات"},
      {u"a novel and a booklet", {}, u"مذكرات"},
      {u"", {QStringLiteral("novel"), QStringLiteral("booklet")}, u"قصص"},
      {u"English book", {}, u"كتب"},
      {u"something unknown", {}, u"مذكرات"},
      {u"", {QStringLiteral(u"شرح")}, u"شرح"},
      {u"كتاب المعاصر", {}, u"كتب خارجية"},
      {u"Final revision", {QStringLiteral(u"p4")}, u"مراجعات"},
      // Within a label or the text, the first rule that any word meets wins, wherever it stands.
      {u"", {QStringLiteral("grammar revision booklet")}, u"مراجعات"},
      {u"novel stories and a booklet, then an exam", {}, u"امتحانات"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SmartClassifier::kind(QString::fromUtf16(c.text), c.labels), QString::fromUtf16(c.kind))
        << QString::fromUtf16(c.text).toStdString() << " " << c.labels.join(',').toStdString();
}

TEST(SmartClassifierTest, GradeTable) {
  const struct {
    const char16_t *text;
    const char *grade;  // nullptr: none
  } cases[] = {
      {u"امتحان الصف الثالث الإعدادي", "m3"},
      {u"مراجعة 3 ثانوي", "s3"},
      {u"Prep 2 revision", "m2"},
      {u"second grade preparatory", "m2"},
      {u"KG 2 letters", "kg2"},
      {u"روضة أولى", "kg1"},
      {u"الصف الخامس الإعدادي", nullptr},
      {u"مذكرة المرحلة الإعدادية", "m1"},
      {u"Phonics course", "general"},
      {u"4 ب", "p4"},
      {u"plain text", nullptr},
  };
  for (const auto &c : cases) {
    const auto grade = SmartClassifier::grade(QString::fromUtf16(c.text));
    if (c.grade) {
      ASSERT_TRUE(grade) << QString::fromUtf16(c.text).toStdString();
      EXPECT_EQ(grade->gradeId, QString::fromLatin1(c.grade)) << QString::fromUtf16(c.text).toStdString();
    } else {
      EXPECT_FALSE(grade) << QString::fromUtf16(c.text).toStdString();
    }
  }
}

TEST(SmartClassifierTest, KindChipsMatchByKindLabelOrTitle) {
  Post revision;
  revision.kind = QStringLiteral(u"مراجعات");
  revision.title = QStringLiteral("Unit 1");
  Post notes;
  notes.kind = QStringLiteral(u"مذكرات");
  notes.labels = {QStringLiteral(u"ملزمة الشرح")};
  Post other;
  other.title = QStringLiteral(u"Phonics Fun");
  other.kind = QStringLiteral(u"مذكرات");
  const struct {
    const Post *post;
    const char16_t *chip;
    bool matches;
  } cases[] = {
      {&revision, u"الكل", true}, {&revision, u"مراجعات", true},  {&revision, u"امتحانات", false},
      {&notes, u"مذكرات", true},  {&notes, u"شرح", true},         {&other, u"phonics", true},
      {&other, u"قصص", false},    {&notes, u"كتب خارجية", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SmartClassifier::matchesKind(*c.post, QString::fromUtf16(c.chip)), c.matches)
        << QString::fromUtf16(c.chip).toStdString();
}

}  // namespace
