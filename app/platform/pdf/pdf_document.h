// Flowing pages: a page format and margins, a header, footer and background per page, and
// content that breaks across pages (between boxes, or inside tables and columns). A file may
// also hold fixed pages and further sequences with margins and decorations of their own. Page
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

class QPagedPaintDevice;
class QPainter;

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

// Builds the whole of a fixed page, painted over the full page with no margins. It runs when
// the page is first painted, with the page's number and the page count of the whole file.
using PageBuilder = std::function<BoxPtr(int pageNumber, int pageCount)>;

// A run of flowing pages with margins and decorations of its own; its content breaks across
// as many pages as it needs. Page numbers given to its decorations count the whole file.
struct PageSequence {
  Edges margins;
  PageDecoration header, footer, background;
  PageDecoration firstHeader;  // in place of the header on the sequence's first page, when set
  qreal spacing = 0;           // between top-level boxes
  QList<BoxPtr> content;
};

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
  const DocumentInfo &info() const { return info_; }
  void setHeader(PageDecoration header) { header_ = std::move(header); }
  void setFooter(PageDecoration footer) { footer_ = std::move(footer); }
  // Painted under the content over the whole page, margins ignored (watermarks, frames).
  void setBackground(PageDecoration background) { background_ = std::move(background); }
  void setSpacing(qreal spacing) { spacing_ = spacing; }  // between top-level boxes

  // Content flowing with the document's own margins and decorations. Added after a fixed
  // page or a sequence, it starts on a new page.
  void add(BoxPtr box);
  void addPageBreak();
  // Pages in the order they are added, after any content added before them.
  void addFixedPage(PageBuilder build);
  void addSequence(PageSequence sequence);

  const PageFormat &format() const { return format_; }
  // Nothing added yet: the next page added is page 1 of the file.
  bool isEmpty() const { return parts_.isEmpty(); }
  int pageCount();

  // An empty result only when the PDF writer failed. Run as long work (pdf_off_thread.h), the
  // layout and the writing tell every page to its progress and stop at a cancel (WorkCancelled).
  QByteArray toPdf();
  // Paints every page onto a paged device whose resolution is dpi, its paper set to the
  // format with no margins (a printer goes through pdf::printDocument).
  bool paintPages(QPagedPaintDevice &device, qreal dpi);
  // One page (index from 0) as an image at the given resolution, white behind it.
  QImage renderPage(int index, qreal dpi);

 private:
  struct Placed {
    BoxPtr box;
    QRectF rect;
  };
  struct Page {
    Edges margins;
    BoxPtr header, footer, background;
    qreal headerHeight = 0, footerHeight = 0;
    QList<Placed> content;
    PageBuilder fixed;
    BoxPtr fixedContent;  // built on first paint
  };
  // Content added with add() forms sequences styled by the document's own settings.
  struct Part {
    PageBuilder fixed;
    PageSequence flow;
    bool documentStyled = false;
  };
  void paginate();
  QList<Page> paginateFor(int pageCount);
  void paginateSequence(const PageSequence &sequence, int pageCount, QList<Page> &pages);
  PageSequence documentSequence(QList<BoxPtr> content) const;
  void paintPage(QPainter &painter, qsizetype index);

  PageFormat format_;
  Edges margins_;
  DocumentInfo info_;
  PageDecoration header_, footer_, background_;
  qreal spacing_ = 0;
  QList<Part> parts_;
  QList<Page> pages_;
  bool paginated_ = false;
  int layoutTotal_ = 0;  // the pages of the last layout pass, told while the next one runs
};

BoxPtr pageBreak();

}  // namespace pdf
