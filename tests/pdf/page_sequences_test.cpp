// Files mixing fixed pages with flowing sequences of their own margins and decorations, the
// expanded child of a column, and boxes taller than a page breaking instead of being cut.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "pdf_readback.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

class Sized : public pdf::Box {
 public:
  explicit Sized(qreal h) : h_(h) {}
  QSizeF measure(qreal maxWidth) override { return {maxWidth, h_}; }
  void paint(QPainter &, const QRectF &rect) override { painted = rect; }
  QRectF painted;

 private:
  qreal h_;
};

TEST(ColumnLayout, ExpandedChildrenShareTheHeightLeftOver) {
  auto top = std::make_shared<Sized>(10), a = std::make_shared<Sized>(5), b = std::make_shared<Sized>(5),
       bottom = std::make_shared<Sized>(20);
  auto col = pdf::column({top, pdf::expanded(a), pdf::expanded(b), bottom}, {.spacing = 2});
  EXPECT_EQ(col->measure(50), QSizeF(50, 46));  // natural heights when measured
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  col->paint(painter, QRectF(0, 0, 50, 200));
  EXPECT_EQ(a->painted, QRectF(0, 12, 50, 82));  // (200 - 10 - 20 - 3 * 2) / 2
  EXPECT_EQ(b->painted, QRectF(0, 96, 50, 82));
  EXPECT_EQ(bottom->painted, QRectF(0, 180, 50, 20));
}

class SequenceTest : public PlatformTest {
 protected:
  void SetUp() override { fonts_ = runTask(SharedPdfFonts::load()); }
  pdf::BoxPtr line(const QString &t) { return SharedPdfFonts::smartText(fonts_, t, 10); }
  PdfFontSet fonts_;
};

TEST_F(SequenceTest, FixedPagesAndSequencesNumberTheWholeFile) {
  pdf::Document doc(pdf::PageFormat::cr80(), pdf::Edges::all(10));
  QList<QPair<int, int>> fixedCalls;
  const auto fixed = [&](const QString &name) {
    return [&fixedCalls, this, name](int n, int m) {
      fixedCalls.append({n, m});
      return line(name);
    };
  };
  doc.addFixedPage(fixed(QStringLiteral("cover")));
  pdf::PageSequence flow;
  flow.margins = pdf::Edges::all(6);
  flow.firstHeader = [this](int n, int m) { return line(QStringLiteral("opening %1/%2").arg(n).arg(m)); };
  flow.header = [this](int n, int m) { return line(QStringLiteral("running %1/%2").arg(n).arg(m)); };
  for (int i = 1; i <= 12; ++i) flow.content.append(line(QStringLiteral("row%1").arg(i)));
  doc.addSequence(flow);
  doc.addFixedPage(fixed(QStringLiteral("back")));

  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  const int pages = pdf->doc.pageCount();
  ASSERT_GE(pages, 4);  // the sequence needs at least two pages of a card
  EXPECT_EQ(doc.pageCount(), pages);
  EXPECT_TRUE(pdf->text(0).contains(QStringLiteral("cover")));
  EXPECT_TRUE(pdf->text(1).contains(QStringLiteral("opening 2/%1").arg(pages))) << pdf->text(1).toStdString();
  for (int p = 2; p < pages - 1; ++p)
    EXPECT_TRUE(pdf->text(p).contains(QStringLiteral("running %1/%2").arg(p + 1).arg(pages)));
  EXPECT_TRUE(pdf->text(pages - 1).contains(QStringLiteral("back")));
  EXPECT_EQ(fixedCalls, (QList<QPair<int, int>>{{1, pages}, {pages, pages}}));  // built once, when painted
}

TEST_F(SequenceTest, ContentAfterAFixedPageStartsANewPage) {
  pdf::Document doc(pdf::PageFormat::cr80(), pdf::Edges::all(10));
  doc.add(line(QStringLiteral("before")));
  doc.addFixedPage([this](int, int) { return line(QStringLiteral("fixed")); });
  doc.add(line(QStringLiteral("after")));
  EXPECT_EQ(doc.pageCount(), 3);
}

TEST_F(SequenceTest, AFramedParagraphTallerThanAPageBreaksBetweenLines) {
  QStringList words;
  for (int i = 1; i <= 60; ++i) words.append(QStringLiteral("line%1").arg(i));
  pdf::ContainerStyle frame;
  frame.border = pdf::Border::all({.width = 1, .color = Qt::black});
  frame.padding = pdf::Edges::all(4);
  auto paragraph = pdf::text(words.join(QLatin1Char('\n')), SharedPdfFonts::enStyle(fonts_, Qt::black, 10));
  pdf::Document doc(pdf::PageFormat::cr80(), pdf::Edges::all(10));
  doc.add(line(QStringLiteral("intro")));
  doc.add(pdf::container(pdf::column({line(QStringLiteral("title")), paragraph}), frame));
  doc.add(line(QStringLiteral("closing")));
  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  ASSERT_GT(pdf->doc.pageCount(), 3);
  // Placed whole on a page of its own first; only there does it break.
  EXPECT_FALSE(pdf->text(0).contains(QStringLiteral("title")));
  QString all;
  for (int p = 0; p < pdf->doc.pageCount(); ++p) all += pdf->text(p) + QLatin1Char('\n');
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("line%1\\b").arg(i))), 1) << i;
  EXPECT_TRUE(all.contains(QStringLiteral("closing")));
}

}  // namespace
