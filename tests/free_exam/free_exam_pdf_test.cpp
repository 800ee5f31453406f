// The free exam PDF read back: pages per mode, numbering across the file, the answer key, and
// what each block type prints.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfDocument>

#include "free_exam/free_exam_pdf_builder.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

struct ReadBack {
  int pages = 0;
  QStringList text;  // per page
};

ReadBack readBack(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  ReadBack out;
  out.pages = document.pageCount();
  // Read back with single spaces: the text layer keeps words, not the spaces between them.
  for (int i = 0; i < out.pages; ++i) out.text << document.getAllText(i).text().simplified();
  return out;
}

ReadBack build(const FreeExamProject &project, FreeExamPdfMode mode) {
  return readBack(runTask(FreeExamPdfBuilder::buildPdfBytes(project, mode)));
}

FreeExamProject everyType() {
  FreeExamProject p = FreeExamProject::starter();
  p.blocks.clear();
  for (FreeQuestionType type : FreeQuestionTypeX::all()) p.blocks.append(FreeExamBlock::createDefault(type));
  return p;
}

class FreeExamPdfTest : public PlatformTest {};

TEST_F(FreeExamPdfTest, ModesChooseTheSectionsAndPagesCountTheWholeFile) {
  FreeExamProject p = everyType();
  for (int i = 0; i < 3; ++i) p.blocks.append(p.blocks);  // long enough for several exam pages
  const ReadBack exam = build(p, FreeExamPdfMode::examOnly);
  const ReadBack key = build(p, FreeExamPdfMode::answerKeyOnly);
  const ReadBack both = build(p, FreeExamPdfMode::fullPackage);
  ASSERT_GE(exam.pages, 3);
  ASSERT_GE(key.pages, 1);
  EXPECT_EQ(both.pages, exam.pages + key.pages);
  const int total = both.pages;
  EXPECT_TRUE(both.text[1].contains(QStringLiteral("Page 2 / %1").arg(total))) << both.text[1].toStdString();
  EXPECT_TRUE(both.text[total - 1].contains(QStringLiteral("%1 / %1").arg(total)));
  EXPECT_TRUE(both.text[exam.pages].contains(QStringLiteral("Model Answer & Marking Guide")));
  EXPECT_FALSE(both.text[exam.pages].contains(QStringLiteral("Page "))) << "the key pages have no running header";
  EXPECT_TRUE(both.text[0].contains(QStringLiteral("Student Name:")));
  EXPECT_FALSE(exam.text.join(QString()).contains(QStringLiteral("Model Answer")));

  FreeExamProject empty = FreeExamProject::blank();
  const ReadBack emptyKey = build(empty, FreeExamPdfMode::answerKeyOnly);
  ASSERT_EQ(emptyKey.pages, 1);
  EXPECT_TRUE(emptyKey.text[0].contains(QStringLiteral("1 / 1")));
}

TEST_F(FreeExamPdfTest, BlocksPrintByTypeAndTheKeyNumbersOnlyQuestions) {
  FreeExamProject p = everyType();
  p.blocks[0].items[0].options << QStringLiteral("fifth") << QStringLiteral("sixth");
  p.blocks[6].matchRightItems << QStringLiteral("extra one") << QStringLiteral("extra two");
  p.blocks.prepend(FreeExamBlock::createDefault(FreeQuestionType::sectionNote));
  p.blocks[4].imageBase64 = QStringLiteral("not base64 at all!");
  p.logoBase64 = QStringLiteral("%%%");
  const QString exam = build(p, FreeExamPdfMode::examOnly).text.join(QLatin1Char(' '));
  EXPECT_TRUE(exam.contains(QStringLiteral("Q1. Choose the correct answer")));
  EXPECT_TRUE(exam.contains(QStringLiteral("5) fifth")));
  EXPECT_TRUE(exam.contains(QStringLiteral("6) sixth")));
  EXPECT_TRUE(exam.contains(QStringLiteral("( T / F )")));
  EXPECT_TRUE(exam.contains(QStringLiteral("Column (A)")));
  EXPECT_TRUE(exam.contains(QStringLiteral("(e) extra two")));
  EXPECT_TRUE(exam.contains(QStringLiteral("Part Two: Writing & Dialogue Section")));
  EXPECT_FALSE(exam.contains(QStringLiteral("Q9.")));  // the note is not numbered: eight questions
  EXPECT_TRUE(exam.contains(QStringLiteral("Q8. Write a paragraph")));
  EXPECT_FALSE(exam.contains(QStringLiteral("1. (1)"))) << "box-fill items belong to the key";
  EXPECT_TRUE(exam.contains(QStringLiteral("Total: %1 Marks").arg(p.totalMarks())));

  const QString key = build(p, FreeExamPdfMode::answerKeyOnly).text.join(QLatin1Char(' '));
  EXPECT_TRUE(key.contains(QStringLiteral("Q2. Read and complete the text with words in the box: [4 Marks]")));
  EXPECT_TRUE(key.contains(QStringLiteral("1) river")));
  EXPECT_TRUE(key.contains(QStringLiteral("We really enjoyed our wonderful trip.")));
  EXPECT_FALSE(key.contains(QStringLiteral("Part Two")));

  p.showMarks = false;
  EXPECT_FALSE(build(p, FreeExamPdfMode::examOnly).text.join(QString()).contains(QStringLiteral(" M)")));
}

TEST_F(FreeExamPdfTest, FontStylesResolveWithTheirFallbacks) {
  const PdfFont tahoma{PdfFont::Source::tahomaRegular, QStringLiteral("T"), false};
  const PdfFont tahomaBold{PdfFont::Source::tahomaBold, QStringLiteral("TB"), true};
  const PdfFont cairo{PdfFont::Source::cairo, QStringLiteral("C"), false};
  const PdfFontFaces all{tahoma, tahomaBold, cairo};
  const PdfFontSet clean = FreeExamPdfBuilder::resolveFonts(FreeExamFontStyle::cleanSans, all);
  EXPECT_EQ(clean.arReg, cairo);
  EXPECT_EQ(clean.arBold, tahomaBold);
  EXPECT_EQ(clean.enReg, SharedPdfFonts::builtinSans(false));
  EXPECT_EQ(FreeExamPdfBuilder::resolveFonts(FreeExamFontStyle::cairoModern, all).enBold, cairo);
  EXPECT_EQ(FreeExamPdfBuilder::resolveFonts(FreeExamFontStyle::academicSerif, all).enReg,
            SharedPdfFonts::builtinSerif(false));

  const PdfFontSet noTahoma = FreeExamPdfBuilder::resolveFonts(FreeExamFontStyle::tahomaClassic, {{}, {}, cairo});
  EXPECT_EQ(noTahoma.arReg, cairo);
  EXPECT_EQ(noTahoma.enBold, cairo);
  const PdfFontSet nothing = FreeExamPdfBuilder::resolveFonts(FreeExamFontStyle::tahomaClassic, {});
  EXPECT_EQ(nothing.arBold, SharedPdfFonts::builtinSans(true));
}

}  // namespace
