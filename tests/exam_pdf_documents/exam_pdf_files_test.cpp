// Whole exam files read back with Qt PDF: pages of every design in every export mode, the
// numbering of exam and answer-key pages, several models in one file, and an answer key whose
// listening script is longer than a page.
#include <gtest/gtest.h>

#include <QPdfDocument>

#include "exam_content_fixture.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

using Mode = ExamPdfExportMode;
constexpr int kExamPages = 3;  // the fixture's page 1, page 2 and one extra page

QByteArray exportFile(const ExamDocumentContent &content, Mode mode, ExamTemplateType type) {
  return runTask(ExamPdfTemplateEngine::generateExamPdfBytes(content, mode, type));
}

const char *modeName(Mode mode) {
  switch (mode) {
    case Mode::examOnly:
      return "examOnly";
    case Mode::modelAnswerOnly:
      return "modelAnswerOnly";
    case Mode::fullPackage:
      return "fullPackage";
  }
  return "";
}

QString keyLabel(int page, int total) { return QStringLiteral("Model Answer Key (%1/%2)").arg(page).arg(total); }
QString runningCounter(int page, int total) { return QStringLiteral("Answer Key Page %1 / %2").arg(page).arg(total); }
QString examFooter(int page) { return QStringLiteral("Page %1 of %2").arg(page).arg(kExamPages); }

// The question titles each exam page of the fixture carries.
QList<int> questionsOnPage(int page) {
  switch (page) {
    case 1:
      return {1, 2};
    case 2:
      return {3};
    default:
      return {4};
  }
}

class ExamPdfFilesTest : public PlatformTest {
 protected:
  // Checks one model's pages starting at file page `first` (index from 0); returns the
  // index after them.
  int expectModel(ReadBack &pdf, int first, const QString &letter, Mode mode, int keyPages, const char *where) {
    const int total = pdf.doc.pageCount();
    int at = first;
    if (mode != Mode::modelAnswerOnly) {
      for (int page = 1; page <= kExamPages; ++page, ++at) {
        const QString text = pdf.text(at);
        EXPECT_TRUE(text.contains(examFooter(page))) << where << " page " << at + 1 << "\n" << text.toStdString();
        for (int q : questionsOnPage(page))
          EXPECT_TRUE(text.contains(fixture::questionTitle(letter, q))) << where << " page " << at + 1 << " q" << q;
      }
    }
    if (mode != Mode::examOnly) {
      for (int page = 0; page < keyPages; ++page, ++at) {
        const QString text = pdf.text(at);
        const int number = at + 1;
        EXPECT_TRUE(text.contains(keyLabel(number, total))) << where << " page " << number << "\n"
                                                            << text.toStdString();
        // The banner opens the file only; the key's own lines of facts and its title line never
        // print, so a key after other pages shows no grade or total.
        const bool banner = number == 1;
        EXPECT_EQ(text.contains(QStringLiteral("TEACHER MASTER SHEET")), banner) << where << " page " << number;
        EXPECT_EQ(text.contains(runningCounter(number, total)), !banner) << where << " page " << number;
        EXPECT_FALSE(text.contains(QStringLiteral("OFFICIAL MODEL ANSWER"))) << where << " page " << number;
        if (page == 0) {
          EXPECT_EQ(text.contains(QStringLiteral("Grade: 6th Primary (English 6)")), banner) << where;
          EXPECT_EQ(text.contains(QStringLiteral("Grade:")), banner) << where;
          EXPECT_EQ(text.contains(QStringLiteral("Total: 30 Marks")), banner) << where;
        }
      }
    }
    return at;
  }

  static void expectExamSizedPages(ReadBack &pdf, const char *where) {
    for (int i = 0; i < pdf.doc.pageCount(); ++i) {
      const QSizeF size = pdf.doc.pagePointSize(i);
      EXPECT_NEAR(size.width(), 820, 0.5) << where << " page " << i + 1;
      EXPECT_NEAR(size.height(), 1160, 0.5) << where << " page " << i + 1;
    }
  }
};

TEST_F(ExamPdfFilesTest, EveryDesignInEveryModeGivesItsPagesInOrder) {
  const ExamDocumentContent content = fixture::examContent();
  for (ExamTemplateType type : ExamTemplateTypes::all) {
    auto key = readBack(exportFile(content, Mode::modelAnswerOnly, type));
    ASSERT_TRUE(key->ok);
    const int keyPages = key->doc.pageCount();
    ASSERT_GE(keyPages, 2) << "the fixture's key needs a running-header page";

    for (Mode mode : {Mode::examOnly, Mode::modelAnswerOnly, Mode::fullPackage}) {
      const std::string where = std::to_string(ExamTemplateTypes::position(type)) + " " + modeName(mode);
      auto pdf = readBack(exportFile(content, mode, type));
      ASSERT_TRUE(pdf->ok) << where;
      const int expected = (mode == Mode::modelAnswerOnly ? 0 : kExamPages) + (mode == Mode::examOnly ? 0 : keyPages);
      ASSERT_EQ(pdf->doc.pageCount(), expected) << where;
      expectExamSizedPages(*pdf, where.c_str());
      EXPECT_EQ(expectModel(*pdf, 0, QStringLiteral("A"), mode, keyPages, where.c_str()), expected);
    }
  }
}

TEST_F(ExamPdfFilesTest, FourModelsShareOneFileInListOrder) {
  const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
  QList<ExamDocumentContent> models;
  for (const QString &letter : letters) models.append(fixture::examContent(letter));
  auto single = readBack(exportFile(models.first(), Mode::modelAnswerOnly, ExamTemplateType::modernClean));
  ASSERT_TRUE(single->ok);
  const int keyPages = single->doc.pageCount();

  for (Mode mode : {Mode::examOnly, Mode::modelAnswerOnly, Mode::fullPackage}) {
    auto pdf = readBack(
        runTask(ExamPdfTemplateEngine::generateMultiModelPdfBytes(models, mode, ExamTemplateType::modernClean)));
    ASSERT_TRUE(pdf->ok) << modeName(mode);
    const int perModel = (mode == Mode::modelAnswerOnly ? 0 : kExamPages) + (mode == Mode::examOnly ? 0 : keyPages);
    ASSERT_EQ(pdf->doc.pageCount(), 4 * perModel) << modeName(mode);
    int at = 0;
    for (const QString &letter : letters) {
      at = expectModel(*pdf, at, letter, mode, keyPages, (letter + QLatin1Char(' ') + modeName(mode)).toUtf8());
    }
    EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
              QStringLiteral("Unit 3: Healthy Food - 4 Models Package (A-D)"));
  }
}

TEST_F(ExamPdfFilesTest, PagesPastTheLastBlocksKeepTheirHeaderAndFooter) {
  ExamDocumentContent content = fixture::examContent();
  content.pageCount = 5;
  auto pdf = readBack(exportFile(content, Mode::examOnly, ExamTemplateType::centerAcademy));
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 5);
  for (int page = 4; page <= 5; ++page) {
    const QString text = pdf->text(page - 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 5").arg(page))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Marks: 30"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Question "))) << text.toStdString();
  }
}

TEST_F(ExamPdfFilesTest, AnEmptyModelListGivesNoBytes) {
  EXPECT_TRUE(runTask(ExamPdfTemplateEngine::generateMultiModelPdfBytes({}, Mode::fullPackage,
                                                                        ExamTemplateType::classicMinistry))
                  .isEmpty());
}

TEST_F(ExamPdfFilesTest, TheFileNamesItsExamTeacherAndMaker) {
  auto pdf = readBack(exportFile(fixture::examContent(), Mode::examOnly, ExamTemplateType::ecoPhotocopy));
  ASSERT_TRUE(pdf->ok);
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
            QStringLiteral("Unit 3: Healthy Food - 6th Primary • First Term 2026/2027"));
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Creator).toString(), QStringLiteral("Tarnavelo PDF Engine"));
}

TEST_F(ExamPdfFilesTest, AListeningScriptLongerThanAPageBreaksOverPagesWithNothingLost) {
  ExamDocumentContent content = fixture::examContent();
  QStringList script;
  for (int i = 1; i <= 160; ++i) script.append(QStringLiteral("Script line %1 is read aloud twice.").arg(i));
  content.listeningScript = script.join(QLatin1Char('\n'));
  auto pdf = readBack(exportFile(content, Mode::modelAnswerOnly, ExamTemplateType::juniorCreative));
  ASSERT_TRUE(pdf->ok);
  ASSERT_GE(pdf->doc.pageCount(), 3);
  expectExamSizedPages(*pdf, "long script");
  QString all;
  for (int i = 0; i < pdf->doc.pageCount(); ++i) all += pdf->text(i) + QLatin1Char('\n');
  for (int i = 1; i <= 160; ++i) EXPECT_EQ(all.count(QStringLiteral("Script line %1 is").arg(i)), 1) << "line " << i;
  EXPECT_TRUE(all.contains(QStringLiteral("Choose the correct answer")));
}

}  // namespace
