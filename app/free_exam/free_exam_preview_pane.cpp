#include "free_exam/free_exam_preview_pane.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "free_exam/free_exam_builder_page.h"
#include "free_exam/free_exam_pdf_builder.h"
#include "free_exam/free_exam_pdf_file_name.h"
#include "platform/core/detached_task.h"
#include "platform/pdf/printing.h"
#include "platform/pdf_print/pdf_printer_pages.h"
#include "platform/core/platform_services.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/pdf_view.h"
#include "platform/ui/transparent_scroll.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/file_saved_message.h"
#include "platform/ui/work_progress_dialog.h"

namespace {
Printing::Layout printPagesOf(const QByteArray &bytes) {
  return [bytes](QPrinter &printer) { return pdf::printPdfPages(bytes, printer); };
}

const FreeExamPdfMode kModes[] = {FreeExamPdfMode::examOnly, FreeExamPdfMode::fullPackage,
                                  FreeExamPdfMode::answerKeyOnly};
}  // namespace

FreeExamPreviewPane::FreeExamPreviewPane(FreeExamBuilderPage &page, QWidget *parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("freeExamPreviewPane"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  auto *bar = new QHBoxLayout;
  modes_ = new ChoiceChips({QStringLiteral(u"ورقة الأسئلة A4"), QStringLiteral(u"الامتحان + نموذج الإجابة"),
                            QStringLiteral(u"نموذج الإجابة فقط")},
                           ChoiceChips::Mode::single, this);
  modes_->setObjectName(QStringLiteral("freeExamPdfModes"));
  modes_->setSelected({0});
  bar->addWidget(modes_, 1);
  auto *print = new QPushButton(QStringLiteral(u"طباعة"), this);
  print->setObjectName(QStringLiteral("freeExamPrint"));
  share_ = new QPushButton(QStringLiteral(u"تصدير ومشاركة PDF"), this);
  share_->setObjectName(QStringLiteral("freeExamSharePdf"));
  bar->addWidget(print);
  bar->addWidget(share_);
  layout->addLayout(bar);

  stack_ = new QStackedWidget(this);
  view_ = new PdfView(stack_);
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  document_ = new QPdfDocument(this);
  buffer_ = new QBuffer(this);
  view_->setDocument(document_);
  failure_ = new QLabel(QStringLiteral(u"تعذر إنشاء ملف المعاينة لهذا الاختبار."), stack_);
  failure_->setAlignment(Qt::AlignCenter);
  stack_->addWidget(view_);
  stack_->addWidget(failure_);
  layout->addWidget(stack_, 1);

  // Every press sets the mode, the one already selected too: choosing it again rebuilds.
  for (int i = 0; i < modes_->count(); ++i)
    connect(modes_->chip(i), &QPushButton::clicked, this, [this, i] { page_.setPdfMode(kModes[i]); });
  connect(share_, &QPushButton::clicked, this, [this] { runDetached(shareCurrentPdf()); });
  connect(print, &QPushButton::clicked, this, [this] { runDetached(printCurrentPdf()); });
  connect(&page_, &FreeExamBuilderPage::projectChanged, this, [this] {
    followColorTheme();
    identityMaybeChanged();
  });
  setPaperBackdrop(view_);
  followColorTheme();
}

// The share button is filled with the exam's own accent, and follows a change of the theme.
void FreeExamPreviewPane::followColorTheme() {
  const FreeExamColorTheme theme = page_.project().colorTheme;
  if (shareTheme_ == theme) return;
  shareTheme_ = theme;
  applyAccentLook(share_, FreeExamColorThemeX::accent(theme), AccentLook::filled, {}, 8);
}

void FreeExamPreviewPane::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  identityMaybeChanged();
}

// Only the shown tab builds: the preview is made anew whenever its identity changes.
void FreeExamPreviewPane::identityMaybeChanged() {
  for (int i = 0; i < modes_->count(); ++i)
    if (kModes[i] == page_.pdfMode() && modes_->selectedIndex() != i) modes_->setSelected({i});
  if (page_.isLoading() || !isVisible()) return;
  const QString identity = page_.previewIdentity();
  if (identity == wantedIdentity_) return;
  wantedIdentity_ = identity;
  runDetached(rebuild());
}

QCoro::Task<> FreeExamPreviewPane::rebuild() {
  const int generation = ++generation_;
  const QString identity = wantedIdentity_;
  QPointer<FreeExamPreviewPane> self(this);
  // A preview asked for meanwhile makes the one still being built useless: its worker stops.
  if (previewProgress_) previewProgress_->cancel();
  const auto progress = std::make_shared<WorkProgress>();
  previewProgress_ = progress;
  const QByteArray bytes = co_await FreeExamPdfBuilder::buildPdfBytes(page_.project(), page_.pdfMode(), progress);
  if (!self || generation != generation_) co_return;
  ++builds_;
  document_->close();
  buffer_->close();
  shownBytes_ = bytes;
  buffer_->setData(shownBytes_);
  buffer_->open(QIODevice::ReadOnly);
  if (!bytes.isEmpty()) document_->load(buffer_);
  const bool shown = !bytes.isEmpty() && document_->status() == QPdfDocument::Status::Ready;
  stack_->setCurrentWidget(shown ? static_cast<QWidget *>(view_) : failure_);
  shownIdentity_ = identity;
}

QString FreeExamPreviewPane::fileName() const {
  return free_exam_pdf::documentFileName(page_.project().projectName, page_.pdfMode());
}

QCoro::Task<std::optional<QByteArray>> FreeExamPreviewPane::buildUnderProgress() {
  QPointer<FreeExamPreviewPane> self(this);
  const auto progress = std::make_shared<WorkProgress>();
  QByteArray bytes = co_await WorkProgressDialog::runWhile(
      this, QStringLiteral(u"جارٍ تجهيز ملف الاختبار..."), progress,
      FreeExamPdfBuilder::buildPdfBytes(page_.project(), page_.pdfMode(), progress));
  if (!progress->isCancelled()) co_return bytes;
  if (self) page_.showSnack(WorkProgressDialog::cancelledMessage());
  co_return std::nullopt;
}

QCoro::Task<> FreeExamPreviewPane::shareCurrentPdf() {
  QPointer<FreeExamPreviewPane> self(this);
  // The name goes with the document built: a mode chosen while it builds does not rename it.
  const QString name = fileName();
  const std::optional<QByteArray> bytes = co_await buildUnderProgress();
  if (!self || !bytes || bytes->isEmpty()) co_return;
  if (const std::optional<QString> saved = sharePdfFile(*bytes, name)) page_.showSnack(fileSavedMessage(*saved));
}

QCoro::Task<> FreeExamPreviewPane::printCurrentPdf() {
  QPointer<FreeExamPreviewPane> self(this);
  const QString name = fileName();
  const std::optional<QByteArray> bytes = co_await buildUnderProgress();
  const std::shared_ptr<Printing> printing = Platform::services().printing;
  if (!self || !bytes || bytes->isEmpty() || !printing) co_return;
  co_await printing->print(name, printPagesOf(*bytes));
}
