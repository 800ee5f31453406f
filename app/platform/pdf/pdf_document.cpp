#include "platform/pdf/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPagedPaintDevice>
#include <algorithm>
#include <deque>

#include "platform/core/bidi_text.h"
#include "platform/core/work_progress.h"

namespace pdf {

namespace {

bool isPageBreak(const BoxPtr &box) { return dynamic_cast<const PageBreak *>(box.get()) != nullptr; }

QByteArray xmlEscaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

// The PDF information dictionary only gets title and creator from the writer; the author
// travels in the XMP packet, which carries all three.
QByteArray xmpPacket(const DocumentInfo &info) {
  QByteArray x;
  x += "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
       "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
       "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n";
  x += "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + xmlEscaped(info.title) + "</rdf:li></rdf:Alt></dc:title>\n";
  if (!info.author.isEmpty())
    x += "<dc:creator><rdf:Seq><rdf:li>" + xmlEscaped(info.author) + "</rdf:li></rdf:Seq></dc:creator>\n";
  x += "<xmp:CreatorTool>" + xmlEscaped(info.creator) + "</xmp:CreatorTool>\n";
  x += "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>";
  return x;
}

// A viewer shows the title in its window's bar and the author in the file's properties, outside
// the pages the toolkit lays out: the same direction controls and hidden characters are left out.
DocumentInfo shownInfo(const DocumentInfo &info) {
  return {bidi::withoutStrayControls(info.title), bidi::withoutStrayControls(info.author),
          bidi::withoutStrayControls(info.creator)};
}

QPageSize pageSizeOf(const PageFormat &format) {
  return QPageSize(format.size, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

}  // namespace

Document::Document(PageFormat format, Edges margins) : format_(format), margins_(margins) {}

void Document::add(BoxPtr box) {
  if (!box) return;
  if (parts_.isEmpty() || !parts_.last().documentStyled) parts_.append(Part{.documentStyled = true});
  parts_.last().flow.content.append(std::move(box));
  paginated_ = false;
}

void Document::addPageBreak() { add(pageBreak()); }

void Document::addFixedPage(PageBuilder build) {
  if (!build) return;
  parts_.append(Part{.fixed = std::move(build)});
  paginated_ = false;
}

void Document::addSequence(PageSequence sequence) {
  parts_.append(Part{.flow = std::move(sequence)});
  paginated_ = false;
}

// The document's settings are read at layout time, so they may be set after the content.
PageSequence Document::documentSequence(QList<BoxPtr> content) const {
  return PageSequence{margins_, header_, footer_, background_, {}, spacing_, std::move(content)};
}

QList<Document::Page> Document::paginateFor(int pageCount) {
  QList<Page> pages;
  if (parts_.isEmpty()) paginateSequence(documentSequence({}), pageCount, pages);
  for (const Part &part : parts_) {
    if (part.fixed) {
      Page page;
      page.fixed = part.fixed;
      pages.append(page);
    } else {
      paginateSequence(part.documentStyled ? documentSequence(part.flow.content) : part.flow, pageCount, pages);
    }
  }
  return pages;
}

void Document::paginateSequence(const PageSequence &sequence, int pageCount, QList<Page> &pages) {
  const Edges &margins = sequence.margins;
  const qreal width = std::max<qreal>(1, format_.size.width() - margins.horizontal());
  const qreal fullHeight = std::max<qreal>(1, format_.size.height() - margins.vertical());
  std::deque<BoxPtr> queue(sequence.content.begin(), sequence.content.end());
  const qsizetype firstIndex = pages.size();

  const auto newPage = [&] {
    Page page;
    page.margins = margins;
    const int number = int(pages.size()) + 1;
    const PageDecoration &header =
        pages.size() == firstIndex && sequence.firstHeader ? sequence.firstHeader : sequence.header;
    if (header) page.header = header(number, pageCount);
    if (sequence.footer) page.footer = sequence.footer(number, pageCount);
    if (sequence.background) page.background = sequence.background(number, pageCount);
    if (page.header) page.headerHeight = page.header->measure(width).height();
    if (page.footer) page.footerHeight = page.footer->measure(width).height();
    pages.append(page);
    // Work off the window's thread tells each page laid out, and stops here at a cancel.
    WorkProgress::step(WorkProgress::Stage::layingOut, int(pages.size()), layoutTotal_);
  };

  newPage();
  qreal y = 0;
  while (!queue.empty()) {
    Page &page = pages.last();
    const qreal room = fullHeight - page.headerHeight - page.footerHeight;
    BoxPtr box = queue.front();
    if (isPageBreak(box)) {
      queue.pop_front();
      if (!queue.empty()) {
        newPage();
        y = 0;
      }
      continue;
    }
    const qreal top = page.content.isEmpty() ? 0 : y + sequence.spacing;
    const QSizeF size = box->measure(width);
    if (top + size.height() <= room) {
      page.content.append({box, QRectF(0, top, width, size.height())});
      y = top + size.height();
      queue.pop_front();
      continue;
    }
    std::optional<Box::Split> parts = box->split(width, room - top);
    // Only a box taller than a whole page breaks where it would rather not.
    if (!parts && page.content.isEmpty()) parts = box->forceSplit(width, room);
    if (parts) {
      const qreal h = parts->first->measure(width).height();
      page.content.append({parts->first, QRectF(0, top, width, h)});
      queue.front() = parts->second;
    } else if (page.content.isEmpty()) {
      // Taller than a whole page and unbreakable: it goes on its own page, cut at the bottom.
      page.content.append({box, QRectF(0, 0, width, size.height())});
      queue.pop_front();
    }
    if (!queue.empty()) {
      newPage();
      y = 0;
    }
  }
}

void Document::paginate() {
  if (paginated_) return;
  // Headers and footers may show the page count, and their height can change the count:
  // lay out again with the count just found until it holds.
  int count = 1;
  layoutTotal_ = 0;  // unknown until the first pass has counted the pages
  for (int pass = 0; pass < 4; ++pass) {
    pages_ = paginateFor(count);
    if (int(pages_.size()) == count) break;
    count = int(pages_.size());
    layoutTotal_ = count;
  }
  paginated_ = true;
}

int Document::pageCount() {
  paginate();
  return int(pages_.size());
}

void Document::paintPage(QPainter &painter, qsizetype index) {
  Page &page = pages_[index];
  const QRectF full(QPointF(0, 0), format_.size);
  if (page.fixed) {
    if (!page.fixedContent) page.fixedContent = page.fixed(int(index) + 1, int(pages_.size()));
    if (page.fixedContent) {
      page.fixedContent->measure(full.width());
      page.fixedContent->paint(painter, full);
    }
    return;
  }
  const Edges &margins = page.margins;
  const QRectF area = margins.shrink(full);
  if (page.background) page.background->paint(painter, full);
  if (page.header) page.header->paint(painter, QRectF(area.left(), area.top(), area.width(), page.headerHeight));
  const QRectF body(area.left(), area.top() + page.headerHeight, area.width(),
                    area.height() - page.headerHeight - page.footerHeight);
  painter.save();
  painter.setClipRect(body.adjusted(-margins.left, 0, margins.right, 0), Qt::IntersectClip);
  for (const Placed &placed : page.content) placed.box->paint(painter, placed.rect.translated(body.topLeft()));
  painter.restore();
  if (page.footer)
    page.footer->paint(painter,
                       QRectF(area.left(), area.bottom() - page.footerHeight, area.width(), page.footerHeight));
}

QByteArray Document::toPdf() {
  paginate();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(pageSizeOf(format_), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const DocumentInfo info = shownInfo(info_);
    writer.setTitle(info.title);
    writer.setCreator(info.creator);
    writer.setDocumentXmpMetadata(xmpPacket(info));
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    painter.setRenderHint(QPainter::Antialiasing);
    const int total = int(pages_.size());
    for (qsizetype i = 0; i < pages_.size(); ++i) {
      WorkProgress::step(WorkProgress::Stage::writing, int(i), total);
      if (i > 0) writer.newPage();
      paintPage(painter, i);
    }
    painter.end();
    WorkProgress::step(WorkProgress::Stage::writing, total, total);
  }
  return bytes;
}

bool Document::paintPages(QPagedPaintDevice &device, qreal dpi) {
  paginate();
  device.setPageLayout(QPageLayout(pageSizeOf(format_), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal scale = dpi / 72.0;
  for (qsizetype i = 0; i < pages_.size(); ++i) {
    if (i > 0 && !device.newPage()) return false;
    painter.save();
    painter.scale(scale, scale);
    paintPage(painter, i);
    painter.restore();
  }
  return painter.end();
}

QImage Document::renderPage(int index, qreal dpi) {
  paginate();
  if (index < 0 || index >= pages_.size() || dpi <= 0) return {};
  const qreal scale = dpi / 72.0;
  QImage image((format_.size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  const int dotsPerMeter = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  paintPage(painter, index);
  painter.end();
  return image;
}

BoxPtr pageBreak() { return std::make_shared<PageBreak>(); }

}  // namespace pdf
