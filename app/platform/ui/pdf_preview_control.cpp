#include "platform/ui/pdf_preview_control.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "platform/ui/ui_log.h"
#include "platform/ui/icons.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/style_role.h"
#include "platform/ui/pdf_view.h"

PdfPreviewControl::PdfPreviewControl(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pdfPreviewControl"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  auto *bar = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("previewStatus"));
  setStyleRole(status_, StyleRole::secondaryText);
  bar->addWidget(status_, 1);
  print_ = new QPushButton(QStringLiteral(u"طباعة"), this);
  print_->setObjectName(QStringLiteral("previewPrint"));
  setStyleRole(print_, StyleRole::text);
  share_ = new QPushButton(QStringLiteral(u"مشاركة"), this);
  share_->setObjectName(QStringLiteral("previewShare"));
  setStyleRole(share_, StyleRole::text);
  for (QPushButton *button : {print_, share_}) {
    button->setEnabled(false);
    bar->addWidget(button);
  }
  column->addLayout(bar);

  view_ = new PdfView(this);
  view_->setObjectName(QStringLiteral("previewPages"));
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  view_->setPageSpacing(12);
  view_->setDocumentMargins(QMargins(14, 14, 14, 14));
  column->addWidget(view_, 1);

  connect(print_, &QPushButton::clicked, this, [this] {
    runDetached([](QString name, QByteArray bytes) -> QCoro::Task<> { co_await pdf_output::print(name, bytes); }(
                                                       documentName_, bytes_));
  });
  connect(share_, &QPushButton::clicked, this, [this] { pdf_output::share(bytes_, documentName_); });
}

void PdfPreviewControl::hideOwnActions() {
  print_->hide();
  share_->hide();
}

void PdfPreviewControl::setSource(const QString &key, Source source) {
  if (key == key_ && source_) return;
  key_ = key;
  source_ = std::move(source);
  renderIfStale();
}

void PdfPreviewControl::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  renderIfStale();
}

void PdfPreviewControl::renderIfStale() {
  if (!isVisible() || !source_ || key_ == renderedKey_ || rendering_) return;
  runDetached(render(key_, source_));
}

QCoro::Task<> PdfPreviewControl::render(QString key, Source source) {
  QPointer<PdfPreviewControl> self = this;
  rendering_ = true;
  status_->setText(QStringLiteral(u"جاري تحديث المعاينة..."));
  QByteArray bytes;
  try {
    bytes = co_await source();
  } catch (...) {
    // Any failure of the source: logged, and the preview shows no pages.
    qCWarning(lcPlatformUi).noquote() << "PdfPreviewControl.render error:"
                                      << logging::describe(std::current_exception());
  }
  if (!self) co_return;
  rendering_ = false;
  renderedKey_ = key;
  bytes_ = bytes;
  ++renderCount_;
  showBytes();
  emit rendered();
  // The document moved on while this one rendered: render the newest now.
  renderIfStale();
}

void PdfPreviewControl::showBytes() {
  print_->setEnabled(!bytes_.isEmpty());
  share_->setEnabled(!bytes_.isEmpty());
  status_->setText(bytes_.isEmpty() ? QStringLiteral(u"تعذر إنشاء المعاينة.") : QString());
  if (bytes_.isEmpty()) return;
  // A new document per rendering; the reading position is kept, so editing does not jump pages.
  const int scroll = view_->verticalScrollBar()->value();
  auto *next = new QPdfDocument(this);
  auto *buffer = new QBuffer(next);
  buffer->setData(bytes_);
  buffer->open(QIODevice::ReadOnly);
  connect(next, &QPdfDocument::statusChanged, this, [this, next, scroll](QPdfDocument::Status status) {
    if (status == QPdfDocument::Status::Ready && next == document_) view_->verticalScrollBar()->setValue(scroll);
  });
  next->load(buffer);
  QPdfDocument *previous = document_;
  document_ = next;
  view_->setDocument(next);
  if (previous) previous->deleteLater();
}

#include "moc_pdf_preview_control.cpp"
