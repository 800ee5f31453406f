// Measuring and placing boxes: rows with flex and spreading, containers with borders and
// padding, text options, effects, and flowing pages with breaking tables.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QThread>
#include <memory>
#include <numbers>

#include "pdf_readback.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_effects.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

// A box of fixed size that remembers where it was painted.
class Probe : public pdf::Box {
 public:
  Probe(qreal w, qreal h) : size_(w, h) {}
  QSizeF measure(qreal maxWidth) override { return {std::min(size_.width(), maxWidth), size_.height()}; }
  void paint(QPainter &, const QRectF &rect) override { painted.append(rect); }
  QList<QRectF> painted;

 private:
  QSizeF size_;
};

std::shared_ptr<Probe> probe(qreal w, qreal h) { return std::make_shared<Probe>(w, h); }

void paintAt(const pdf::BoxPtr &box, const QRectF &rect) {
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  box->paint(painter, rect);
}

TEST(RowLayout, SharesWidthByFlexAndPlacesByAlignment) {
  auto fixed = probe(40, 10), a = probe(0, 20), b = probe(0, 10);
  auto r = pdf::row({fixed, pdf::flex(a, 1), pdf::flex(b, 3)}, {.cross = pdf::Align::center, .spacing = 10});
  EXPECT_EQ(r->measure(300), QSizeF(300, 20));
  paintAt(r, QRectF(0, 0, 300, 20));
  EXPECT_EQ(fixed->painted.last(), QRectF(0, 5, 40, 10));
  EXPECT_EQ(a->painted.last(), QRectF(50, 0, 60, 20));  // (300 - 40 - 20) / 4
  EXPECT_EQ(b->painted.last(), QRectF(120, 5, 180, 10));

  struct Case {
    pdf::MainAlign main;
    qreal firstX, secondX;
  };
  for (const Case &c : {Case{pdf::MainAlign::start, 0, 30}, Case{pdf::MainAlign::center, 35, 65},
                        Case{pdf::MainAlign::end, 70, 100}, Case{pdf::MainAlign::spaceBetween, 0, 100}}) {
    auto x = probe(30, 10), y = probe(30, 10);
    auto spread = pdf::row({x, y}, {.main = c.main});
    paintAt(spread, QRectF(0, 0, 130, 10));
    EXPECT_EQ(x->painted.last().left(), c.firstX);
    EXPECT_EQ(y->painted.last().left(), c.secondX);
  }
  // Without flexible children or spreading a row is as narrow as its content.
  EXPECT_EQ(pdf::row({probe(30, 10), probe(20, 5)}, {.spacing = 4})->measure(500), QSizeF(54, 10));
}

TEST(ContainerLayout, ContentSitsInsideMarginBorderAndPadding) {
  auto child = probe(50, 20);
  pdf::ContainerStyle style;
  style.margin = {0, 10, 0, 6};
  style.padding = {8, 5, 8, 5};
  style.border.left = {.width = 3, .color = Qt::blue};
  style.border.bottom = {.width = 0.5, .color = Qt::gray};
  auto box = pdf::container(child, style);
  EXPECT_EQ(box->measure(400), QSizeF(69, 46.5));
  paintAt(box, QRectF(0, 0, 400, 46.5));
  EXPECT_EQ(child->painted.last(), QRectF(11, 15, 400 - 19, 20));  // stretched across by default
  style.alignY = pdf::Align::stretch;
  paintAt(pdf::container(child, style), QRectF(0, 0, 400, 100));
  EXPECT_EQ(child->painted.last(), QRectF(11, 15, 400 - 19, 100 - 26.5));  // and down, whatever it measures

  auto centred = probe(20, 10);
  pdf::ContainerStyle fixed;
  fixed.width = 100;
  fixed.height = 50;
  fixed.alignX = pdf::Align::center;
  fixed.alignY = pdf::Align::end;
  auto box2 = pdf::container(centred, fixed);
  EXPECT_EQ(box2->measure(400), QSizeF(100, 50));
  paintAt(box2, QRectF(0, 0, 100, 50));
  EXPECT_EQ(centred->painted.last(), QRectF(40, 40, 20, 10));
}

TEST(ColumnLayout, AlignsAndSplitsBetweenChildren) {
  auto a = probe(40, 30), b = probe(60, 30), c = probe(20, 30);
  auto col = std::make_shared<pdf::Column>(QList<pdf::BoxPtr>{a, b, c},
                                           pdf::ColumnOptions{.cross = pdf::Align::end, .spacing = 5});
  EXPECT_EQ(col->measure(200), QSizeF(60, 100));
  paintAt(col, QRectF(0, 0, 200, 100));
  EXPECT_EQ(a->painted.last(), QRectF(160, 0, 40, 30));
  EXPECT_EQ(c->painted.last(), QRectF(180, 70, 20, 30));
  auto parts = col->split(200, 70);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->first->measure(200).height(), 65);
  EXPECT_EQ(parts->second->measure(200).height(), 30);
  EXPECT_FALSE(col->split(200, 20));  // not even the first child fits
}

class TextLayoutTest : public PlatformTest {
 protected:
  void SetUp() override { fonts_ = runTask(SharedPdfFonts::load()); }
  PdfFontSet fonts_;
};

TEST_F(TextLayoutTest, SmartTextTakesDirectionAndAlignmentFromTheScript) {
  struct Case {
    QString text;
    std::optional<pdf::TextAlign> align;
    bool rtl;
    Qt::Alignment alignment;
  };
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignAbsolute, right = Qt::AlignRight | Qt::AlignAbsolute;
  const Case cases[] = {
      {QStringLiteral("Plain English text"), std::nullopt, false, left},
      {QString::fromUtf8(u8"Grade ب one"), std::nullopt, true, right},
      {QString::fromUtf8(u8"Grade ب one"), pdf::TextAlign::center, true, Qt::AlignHCenter},
      {QStringLiteral("Centred"), pdf::TextAlign::center, false, Qt::AlignHCenter},
  };
  for (const Case &c : cases) {
    auto t = SharedPdfFonts::smartText(fonts_, c.text, 12, c.align);
    EXPECT_EQ(t->rightToLeft(), c.rtl) << c.text.toStdString();
    EXPECT_EQ(t->alignment(), c.alignment) << c.text.toStdString();
  }
  EXPECT_EQ(SharedPdfFonts::smartText(fonts_, QStringLiteral("  a \U0001F600  b  "), 12)->plainText(),
            QStringLiteral("a b"));
}

TEST_F(TextLayoutTest, WrapsWithLineSpacingAndLineLimit) {
  const pdf::TextStyle style = SharedPdfFonts::enStyle(fonts_, Qt::black, 10);
  const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
  const qreal oneLine = pdf::text(QStringLiteral("one"), style)->measure(500).height();
  const QSizeF wrapped = pdf::text(words, style)->measure(60);
  EXPECT_LE(wrapped.width(), 60);
  const int lines = qRound(wrapped.height() / oneLine);
  EXPECT_GE(lines, 4);
  EXPECT_NEAR(pdf::text(words, style, {.lineSpacing = 3})->measure(60).height(), wrapped.height() + 3 * (lines - 1),
              0.01);
  EXPECT_NEAR(pdf::text(words, style, {.maxLines = 2})->measure(60).height(), 2 * oneLine, 0.01);
  // An explicit line break starts a new line.
  EXPECT_NEAR(pdf::text(QStringLiteral("a\nb"), style)->measure(500).height(), 2 * oneLine, 0.01);
  // Letter spacing widens a line.
  EXPECT_GT(pdf::text(QStringLiteral("spacing"), {.families = style.families, .size = 10, .letterSpacing = 2})
                ->measure(500)
                .width(),
            pdf::text(QStringLiteral("spacing"), style)->measure(500).width() + 10);
}

// Laid-out texts are shared between boxes of the same text, style and width: one that differs
// in any of them is laid out for itself, and a box that finds its layout shared still splits.
TEST_F(TextLayoutTest, BoxesShareALayoutOnlyWhenTextStyleAndWidthAgree) {
  const pdf::TextStyle base = SharedPdfFonts::enStyle(fonts_, Qt::black, 10);
  const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
  // A box measured on one line and wrapped: a change of style shows in one or the other.
  auto sizes = [](const std::shared_ptr<pdf::RichText> &box) { return std::pair{box->measure(500), box->measure(80)}; };
  const auto first = sizes(pdf::text(words, base));
  EXPECT_EQ(sizes(pdf::text(words, base)), first);
  EXPECT_NE(pdf::text(words, base)->measure(50), first.second);
  // One box measured at several widths in turn finds each width's own layout again.
  auto turns = pdf::text(words, base);
  const QSizeF narrow = pdf::text(words, base)->measure(50);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(turns->measure(80), first.second);
    EXPECT_EQ(turns->measure(50), narrow);
    EXPECT_EQ(turns->measure(500), first.first);
  }
  auto with = [&](auto change) {
    pdf::TextStyle style = base;
    change(style);
    return style;
  };
  const struct {
    const char *what;
    std::shared_ptr<pdf::RichText> box;
  } others[] = {
      {"size", pdf::text(words, with([](pdf::TextStyle &s) { s.size = 11; }))},
      {"bold", pdf::text(words, with([](pdf::TextStyle &s) { s.bold = true; }))},
      {"letter spacing", pdf::text(words, with([](pdf::TextStyle &s) { s.letterSpacing = 1; }))},
      {"line limit", pdf::text(words, base, {.maxLines = 1})},
      {"line spacing", pdf::text(words, base, {.lineSpacing = 2})},
      {"text", pdf::text(words + QStringLiteral(" thirteen"), base)},
  };
  for (const auto &other : others) EXPECT_NE(sizes(other.box), first) << other.what;

  auto fresh = pdf::text(words, base);
  fresh->measure(80);
  const auto split = fresh->forceSplit(80, first.second.height() / 2);
  ASSERT_TRUE(split);
  EXPECT_NEAR(split->first->measure(80).height() + split->second->measure(80).height(), first.second.height(), 0.01);
  EXPECT_EQ(std::static_pointer_cast<pdf::RichText>(split->first)->plainText() +
                std::static_pointer_cast<pdf::RichText>(split->second)->plainText(),
            words);
}

// On a worker, texts are kept only while a scope lives there, and measure as on the application's
// thread with or without one; a scope's texts go with it, so a later job starts afresh.
TEST_F(TextLayoutTest, AWorkerKeepsTextsForTheLifeOfItsScope) {
  const pdf::TextStyle style = SharedPdfFonts::enStyle(fonts_, Qt::black, 10);
  const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
  const QSizeF here = pdf::text(words, style)->measure(80);
  QSizeF scoped, again, unscoped;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    {
      const pdf::LaidTextScope keep;
      const pdf::LaidTextScope nested;  // adds nothing, and ending it ends nothing
      scoped = pdf::text(words, style)->measure(80);
    }
    {
      const pdf::LaidTextScope keep;
      again = pdf::text(words, style)->measure(80);
    }
    unscoped = pdf::text(words, style)->measure(80);
  }));
  worker->start();
  ASSERT_TRUE(worker->wait(60000));
  EXPECT_EQ(scoped, here);
  EXPECT_EQ(again, here);
  EXPECT_EQ(unscoped, here);
}

TEST(Effects, RotateAndScaleDownChangeTheSlot) {
  EXPECT_EQ(pdf::rotated(probe(80, 20), std::numbers::pi / 2)->measure(500).toSize(), QSize(20, 80));
  auto wide = probe(400, 20);
  auto fitted = pdf::scaleDown(wide);
  EXPECT_EQ(fitted->measure(200), QSizeF(200, 10));
  paintAt(fitted, QRectF(0, 0, 200, 10));
  EXPECT_EQ(wide->painted.last().size(), QSizeF(400, 20));  // painted at full size, scaled by the painter
  EXPECT_EQ(pdf::scaleDown(probe(100, 20))->measure(200), QSizeF(100, 20));  // never scaled up
  EXPECT_EQ(pdf::scaleDown(probe(100, 40), 10)->measure(200), QSizeF(25, 10));
}

// Flowing pages, read back from the PDF they make.
class FlowTest : public PlatformTest {
 protected:
  void SetUp() override { fonts_ = runTask(SharedPdfFonts::load()); }
  pdf::BoxPtr line(const QString &t) { return SharedPdfFonts::smartText(fonts_, t, 10); }
  PdfFontSet fonts_;
};

TEST_F(FlowTest, PageFormatsGiveTheirPageSizes) {
  struct Case {
    pdf::PageFormat format;
    QSize points;
  };
  const Case cases[] = {{pdf::PageFormat::a4Portrait(), {595, 842}},
                        {pdf::PageFormat::a4Landscape(), {842, 595}},
                        {pdf::PageFormat::exam(), {820, 1160}},
                        {pdf::PageFormat::cr80(), {243, 153}}};
  for (const Case &c : cases) {
    pdf::Document doc(c.format, pdf::Edges::all(8));
    doc.add(line(QStringLiteral("Size")));
    auto pdf = readBack(doc.toPdf());
    ASSERT_TRUE(pdf->ok);
    EXPECT_EQ(pdf->doc.pagePointSize(0).toSize(), c.points);
  }
}

TEST_F(FlowTest, TablesBreakBetweenRowsAndRepeatTheirHeader) {
  QList<pdf::Table::Cells> rows{{line(QStringLiteral("Heading")), line(QStringLiteral("Second"))}};
  for (int i = 1; i <= 60; ++i) rows.append({line(QStringLiteral("Item%1").arg(i)), line(QStringLiteral("x"))});
  pdf::Document doc(pdf::PageFormat::cr80(), pdf::Edges::all(10));
  doc.add(line(QStringLiteral("Intro")));
  doc.add(pdf::table(rows, {.headerRows = 1}));
  doc.setFooter([this](int n, int m) { return line(QStringLiteral("%1 / %2").arg(n).arg(m)); });
  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  const int pages = pdf->doc.pageCount();
  ASSERT_GT(pages, 3);
  int seenRows = 0;
  for (int p = 0; p < pages; ++p) {
    const QString text = pdf->text(p);
    EXPECT_TRUE(text.contains(QStringLiteral("Heading"))) << "page " << p + 1 << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("%1 / %2").arg(p + 1).arg(pages))) << text.toStdString();
    seenRows += int(text.count(QStringLiteral("Item")));
  }
  EXPECT_EQ(seenRows, 60);  // every row once: none lost, none split over two pages
}

TEST_F(FlowTest, PageBreaksAndOversizedBoxes) {
  pdf::Document doc(pdf::PageFormat::cr80(), pdf::Edges::all(10));
  doc.add(line(QStringLiteral("first")));
  doc.addPageBreak();
  doc.add(line(QStringLiteral("second")));
  doc.add(std::make_shared<Probe>(100, 1000));  // taller than any page: alone on its own page
  doc.add(line(QStringLiteral("after")));
  doc.addPageBreak();  // a trailing break adds no empty page
  EXPECT_EQ(doc.pageCount(), 4);
  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  EXPECT_EQ(pdf->doc.pageCount(), 4);
  EXPECT_TRUE(pdf->text(1).contains(QStringLiteral("second")));
  EXPECT_TRUE(pdf->text(3).contains(QStringLiteral("after")));
}

TEST_F(FlowTest, RunningHeaderShowsPageOfCount) {
  pdf::Document doc(pdf::PageFormat::a4Portrait());
  doc.setHeader([this](int n, int m) {
    return SharedPdfFonts::runningHeader(fonts_, n, m, Qt::darkBlue, QStringLiteral("Unit revision"));
  });
  for (int i = 0; i < 5; ++i) {
    if (i > 0) doc.addPageBreak();
    doc.add(line(QStringLiteral("body %1").arg(i + 1)));
  }
  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 5);
  EXPECT_TRUE(pdf->text(1).contains(QStringLiteral("Page 2 / 5"))) << pdf->text(1).toStdString();
  EXPECT_TRUE(pdf->text(1).contains(QStringLiteral("Unit revision")));
}

TEST_F(FlowTest, PagesRenderToImagesAtTheAskedResolution) {
  pdf::Document doc(pdf::PageFormat::exam());
  doc.add(line(QStringLiteral("preview")));
  const QImage page = doc.renderPage(0, 36);
  EXPECT_EQ(page.size(), QSize(410, 580));
  EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
  EXPECT_TRUE(doc.renderPage(1, 36).isNull());
}

}  // namespace
