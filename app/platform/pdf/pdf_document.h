// Flowing pages: a page format and margins, a header, footer and background per page, and
// content that breaks across pages (between boxes, or inside tables and columns). Page
// totals ("n / m") are known to every page because pagination runs until the count holds.
// The same pages paint to PDF bytes, onto a printer or into an image.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

#include "platform/pdf/pdf_box.h"

class QPainter;
class QPrinter;

namespace pdf {

struct PageFormat {
  QSizeF size;  // points

  static PageFormat a4Portrait() { return {{595.28, 841.89}}; }
  static PageFormat a4Landscape() { return {{841.89, 595.28}}; }
  static PageFormat exam() { return {{820, 1160}}; }
  static PageFormat cr80() { return {{242.65, 153.01}}; }  // ID-1 card, 85.6 x 53.98 mm
};

struct DocumentInfo {
  QString title;
  QString author;
  QString creator;
};

// Builds the header, footer or background of one page (numbers count from 1). It may
// return nullptr for a page without one.
using PageDecoration = std::function<BoxPtr(int pageNumber, int pageCount)>;

// Marks the end of a page in the content.
class PageBreak : public Box {
 public:
  QSizeF measure(qreal) override { return {0, 0}; }
  void paint(QPainter &, const QRectF &) override {}
};

class Document {
 public:
  explicit Document(PageFormat format = PageFormat::a4Portrait(), Edges margins = Edges::all(28));

  void setInfo(DocumentInfo info) { info_ = std::move(info); }
  void setHeader(PageDecoration header) { header_ = std::move(header); }
  void setFooter(PageDecoration footer) { footer_ = std::move(footer); }
  // Painted under the content over the whole page, margins ignored (watermarks, frames).
  void setBackground(PageDecoration background) { background_ = std::move(background); }
  void setSpacing(qreal spacing) { spacing_ = spacing; }  // between top-level boxes

  void add(BoxPtr box);
  void addPageBreak();

  const PageFormat &format() const { return format_; }
  int pageCount();

  // An empty result only when the PDF writer failed.
  QByteArray toPdf();
  // Paints every page onto an already configured printer (its paper is set to the format).
  bool print(QPrinter &printer);
  // One page (index from 0) as an image at the given resolution, white behind it.
  QImage renderPage(int index, qreal dpi);

 private:
  struct Placed {
    BoxPtr box;
    QRectF rect;
  };
  struct Page {
    BoxPtr header, footer, background;
    qreal headerHeight = 0, footerHeight = 0;
    QList<Placed> content;
  };
  void paginate();
  QList<Page> paginateFor(int pageCount);
  void paintPage(QPainter &painter, const Page &page);

  PageFormat format_;
  Edges margins_;
  DocumentInfo info_;
  PageDecoration header_, footer_, background_;
  qreal spacing_ = 0;
  QList<BoxPtr> content_;
  QList<Page> pages_;
  bool paginated_ = false;
};

BoxPtr pageBreak();

}  // namespace pdf
