// The pages a document draws stay the same picture when its layout or its rasterising is made
// faster: every page of an exam's full package and of a revision sheet, pictured at a low
// resolution, against the pictures stored beside this test (within a small tolerance, as the
// edges of glyphs may fall a shade apart). To store new pictures after a deliberate change of
// the drawing, run the program with TARNAVELO_WRITE_PAGE_PICTURES set to a folder and copy what
// it writes into page_pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QtGlobal>
#include <cstdlib>
#include <functional>

#include "exam_content_fixture.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/pdf/pdf_page_raster.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "worksheets/unit_revision_data_loader.h"
#include "worksheets/unit_revision_pdf_builder.h"

namespace {

constexpr qreal kPictureDpi = 30;

struct PictureDifference {
  double meanPerChannel = 0;  // over every channel of every pixel
  double farShare = 0;        // pixels with a channel further apart than a glyph's edge goes
};

PictureDifference differenceOf(const QImage &a, const QImage &b) {
  constexpr int kFar = 96;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  qint64 total = 0, far = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
    const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      const int dr = std::abs(qRed(p[col]) - qRed(q[col])), dg = std::abs(qGreen(p[col]) - qGreen(q[col])),
                db = std::abs(qBlue(p[col]) - qBlue(q[col]));
      total += dr + dg + db;
      if (std::max({dr, dg, db}) > kFar) ++far;
    }
  }
  const double pixels = double(x.width()) * x.height();
  return {total / (pixels * 3), far / pixels};
}

struct PicturedDocument {
  const char *name;
  std::function<QByteArray()> make;
};

QByteArray examPackage() {
  return runTask(ExamPdfTemplateEngine::generateExamPdfBytes(fixture::examContent(), ExamPdfExportMode::fullPackage,
                                                             ExamTemplateType::modernClean));
}

QByteArray revisionBooklet() {
  UnitRevisionSheetModel sheet =
      runTask(UnitRevisionDataLoader::loadUnitSheet(QStringLiteral("prep2"), QStringLiteral("Mr. Pictures"), 4));
  sheet = sheet.copyWith({.layoutMode = RevisionSheetLayoutMode::fullBooklet});
  return runTask(UnitRevisionPdfBuilder::buildPdfBytes(sheet));
}

TEST(PagePictures, EveryPageDrawsAsStored) {
  const QString writeTo = qEnvironmentVariable("TARNAVELO_WRITE_PAGE_PICTURES");
  const QList<PicturedDocument> documents = {{"exam-package", examPackage}, {"revision-booklet", revisionBooklet}};
  for (const PicturedDocument &document : documents) {
    SCOPED_TRACE(document.name);
    const QByteArray bytes = document.make();
    ASSERT_FALSE(bytes.isEmpty());
    int page = 0;
    for (;; ++page) {
      const QImage picture = pdf::rasterizePdfPage(bytes, page, kPictureDpi);
      const QString file = QStringLiteral("%1-page%2.png").arg(QString::fromLatin1(document.name)).arg(page + 1);
      const QImage stored(QStringLiteral(TARNAVELO_PAGE_PICTURES "/") + file);
      if (picture.isNull()) {
        EXPECT_TRUE(stored.isNull()) << "a page is missing: " << file.toStdString();
        break;
      }
      if (!writeTo.isEmpty()) {
        picture.save(writeTo + QLatin1Char('/') + file);
        continue;
      }
      ASSERT_FALSE(stored.isNull()) << "a page was added: " << file.toStdString();
      ASSERT_EQ(picture.size(), stored.size()) << file.toStdString();
      const PictureDifference difference = differenceOf(picture, stored);
      EXPECT_LT(difference.meanPerChannel, 1.0) << file.toStdString();
      EXPECT_LT(difference.farShare, 0.002) << file.toStdString();
    }
    EXPECT_GT(page, 1);
  }
}

}  // namespace
