#include "exam_generator/exam_pdf_page_viewer.h"

#include <QBuffer>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "exam_generator/exam_preview_renderer.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icons.h"
#include "platform/ui/pdf_view.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "platform/ui/style_role.h"

ExamPdfPageViewer::ExamPdfPageViewer(ExamPreviewRenderer &renderer, QWidget *parent)
    : QWidget(parent), renderer_(renderer) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new PdfView(this);
  view_->setObjectName(QStringLiteral("examPdfView"));
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  view_->setPageSpacing(12);
  view_->setDocumentMargins(QMargins(14, 14, 14, 14));
  column->addWidget(view_);

  failure_ = new QLabel(this);
  setStyleRole(failure_, StyleRole::dangerText);
  failure_->setMargin(24);
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  failure_->hide();
  column->addWidget(failure_);

  // A translucent brand pill over the page while it is drawn again.
  auto *notice = new CardFrame(this, 12);
  notice->setFill([](const ThemeColors &c) { return withAlpha(c.brand, 0.88); });
  notice->setBorder({});
  notice->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  notice_ = notice;
  notice_->setObjectName(QStringLiteral("previewNotice"));
  auto *noticeRow = new QHBoxLayout(notice_);
  noticeRow->setContentsMargins(12, 5, 12, 5);
  auto *spinner = new QLabel(notice_);
  noticeRow->addWidget(spinner);
  noticeRow->addWidget(textLabel(QStringLiteral(u"جاري تحديث المعاينة الحية A4..."), TextRole::caption, notice_));
  notice_->setVisible(renderer_.isRendering());
  setPaperBackdrop(view_);
  AppTheme::follow(this, [spinner] {
    spinner->setPixmap(Icons::pixmap(QStringLiteral("progress"), AppTheme::current().onBrand, 16));
  });

  connect(&renderer_, &ExamPreviewRenderer::renderingChanged, this, [this](bool rendering) {
    notice_->setVisible(rendering);
    notice_->raise();
    placeNotice();
  });
  connect(&renderer_, &ExamPreviewRenderer::rendered, this, &ExamPdfPageViewer::showLatest);
  showLatest();
}

void ExamPdfPageViewer::showLatest() {
  const bool failed = renderer_.bytes().isEmpty() && !renderer_.error().isEmpty();
  failure_->setVisible(failed);
  view_->setVisible(!failed);
  if (failed) {
    failure_->setText(renderer_.error());
    return;
  }
  if (renderer_.bytes().isEmpty()) return;
  // A new document per rendering; the reading position is kept, so typing does not jump pages.
  const int scroll = view_->verticalScrollBar()->value();
  auto *next = new QPdfDocument(this);
  auto *buffer = new QBuffer(next);
  buffer->setData(renderer_.bytes());
  buffer->open(QIODevice::ReadOnly);
  connect(next, &QPdfDocument::statusChanged, this, [this, next, scroll](QPdfDocument::Status status) {
    if (status != QPdfDocument::Status::Ready) return;
    if (next != document_) return;
    view_->verticalScrollBar()->setValue(scroll);
  });
  next->load(buffer);
  QPdfDocument *previous = document_;
  document_ = next;
  view_->setDocument(next);
  if (previous) previous->deleteLater();
}

void ExamPdfPageViewer::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeNotice();
}

void ExamPdfPageViewer::placeNotice() {
  notice_->adjustSize();
  notice_->move((width() - notice_->width()) / 2, 12);
}
