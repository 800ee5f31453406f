/*
 * Shows a teacher's QR poster in a bottom sheet, with buttons to print it, share it as a PDF or
 * send an invitation text. The sheet's copy of the inputs drives it all: the chip flips their
 * black-and-white flag, and the preview, the print and the share each build the PDF from them. The
 * static show() sizes the sheet to its window and waits on the bottom sheet.
 */
#include "teacher_profile_screens/teacher_qr_card_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "community_screens/community_widgets.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/pdf_preview_control.h"
#include "platform/ui/style_role.h"

TeacherQrBusinessCardSheet::TeacherQrBusinessCardSheet(TeacherQrPosterInputs inputs, std::function<void()> onShareText,
                                                       QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), onShareText_(std::move(onShareText)) {
  // The sheet starts in colour whatever the caller passed, in step with the chip, which starts
  // unchecked.
  inputs_.blackAndWhite = false;
  setObjectName(QStringLiteral("teacherQrCardSheet"));
  setLayoutDirection(Qt::RightToLeft);
  const ThemeColors c = AppTheme::current();
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(18, 8, 18, 14);

  auto *header = new QHBoxLayout;
  auto *icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap(QStringLiteral("badge"), c.primary, 28));
  header->addWidget(icon);
  auto *titles = new QVBoxLayout;
  titles->addWidget(
      community_ui::wrappedText(QStringLiteral(u"بطاقة دعوة الطلاب وملصق السنتر (QR)"), this, TextRole::subtitle));
  titles->addWidget(
      community_ui::caption(QStringLiteral(u"شارك البطاقة على واتساب أو اطبعها A4 لتعليقها في السنتر"), this));
  header->addLayout(titles, 1);
  chip_ = new QPushButton(QStringLiteral(u"أبيض وأسود"), this);
  chip_->setObjectName(QStringLiteral("blackAndWhiteChip"));
  // One of the kit's chips: checked, it takes the primary's tint.
  chip_->setCheckable(true);
  setStyleRole(chip_, StyleRole::chip);
  chip_->setCursor(Qt::PointingHandCursor);
  connect(chip_, &QPushButton::toggled, this, &TeacherQrBusinessCardSheet::setBlackAndWhite);
  header->addWidget(chip_);
  auto *close = new QToolButton(this);
  close->setObjectName(QStringLiteral("closeQrSheet"));
  close->setAutoRaise(true);
  close->setIcon(Icons::icon(QStringLiteral("close"), c.onSurfaceVariant, 22));
  connect(close, &QToolButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  header->addWidget(close);
  column->addLayout(header);

  column->addWidget(new Divider(this));
  preview_ = new PdfPreviewControl(this);
  // The sheet's own bar below has the print and share buttons, so the preview's would show them
  // twice.
  preview_->hideOwnActions();
  preview_->setDocumentName(printName);
  // The stretch gives the preview the height that header and bar leave over.
  column->addWidget(preview_, 1);

  auto *bar = new QHBoxLayout;
  auto *print = community_ui::filledButton(QStringLiteral(u"طباعة A4"), this);
  print->setObjectName(QStringLiteral("printQrPoster"));
  print->setIcon(Icons::icon(QStringLiteral("print"), Qt::white, 18));
  auto *share = community_ui::filledButton(QStringLiteral(u"مشاركة PDF"), this);
  share->setObjectName(QStringLiteral("shareQrPoster"));
  share->setIcon(Icons::icon(QStringLiteral("share"), Qt::white, 18));
  auto *text = new QToolButton(this);
  text->setObjectName(QStringLiteral("shareQrInviteText"));
  text->setToolTip(QStringLiteral(u"مشاركة نص الدعوة عبر واتساب"));
  text->setIcon(Icons::icon(QStringLiteral("forum"), c.success, 24));
  text->setIconSize(QSize(24, 24));
  text->setAutoRaise(true);
  bar->addWidget(print, 1);
  bar->addWidget(share, 1);
  bar->addWidget(text);
  column->addLayout(bar);
  // The this-> is needed here and in the next line: the bare names print and share would find the
  // local button pointers, not the methods.
  connect(print, &QPushButton::clicked, this, [this] { runDetached(this->print()); });
  connect(share, &QPushButton::clicked, this, [this] { runDetached(this->share()); });
  connect(text, &QToolButton::clicked, this, [this] {
    // The callback is copied out first, because the sheet and its members may go once it is
    // dismissed. It may be empty, and calling an empty std::function throws, hence the test before
    // the call.
    const auto shareText = onShareText_;
    BottomSheet::dismiss(this);
    if (shareText) shareText();
  });
  // Comes last, as it needs both the preview control and the settled inputs.
  refreshPreview();
}

// The width comes from the layout, the height from what show() worked out.
QSize TeacherQrBusinessCardSheet::sizeHint() const { return {QWidget::sizeHint().width(), wantedHeight_}; }

void TeacherQrBusinessCardSheet::setBlackAndWhite(bool on) {
  // This test also ends the round trip with the chip. When code calls this with true,
  // setChecked(true) emits toggled, which calls back in here; the flag is already true by then, so
  // the second call returns and the preview is refreshed once.
  if (inputs_.blackAndWhite == on) return;
  inputs_.blackAndWhite = on;
  if (chip_->isChecked() != on) chip_->setChecked(on);
  refreshPreview();
}

void TeacherQrBusinessCardSheet::refreshPreview() {
  // The builder captures a copy, so a preview already asked for keeps its colours when the chip
  // changes before it is built.
  const TeacherQrPosterInputs inputs = inputs_;
  // The two variants get different names, ending in "true" for black and white and "false" for
  // colour, so the preview can tell them apart.
  preview_->setSource(
      QStringLiteral("teacher_qr_poster_") + (inputs.blackAndWhite ? QStringLiteral("true") : QStringLiteral("false")),
      [inputs]() { return TeacherQrPosterPdfBuilder::buildPosterPdf(inputs); });
}

QCoro::Task<> TeacherQrBusinessCardSheet::print() {
  const QByteArray bytes = co_await TeacherQrPosterPdfBuilder::buildPosterPdf(inputs_);
  co_await pdf_output::print(printName, bytes);
}

QCoro::Task<> TeacherQrBusinessCardSheet::share() {
  QPointer<TeacherQrBusinessCardSheet> self(this);
  const QByteArray bytes = co_await TeacherQrPosterPdfBuilder::buildPosterPdf(inputs_);
  // A sheet closed while the PDF was being built shares nothing.
  if (!self) co_return;
  pdf_output::share(bytes, shareName);
}

QCoro::Task<> TeacherQrBusinessCardSheet::show(QWidget *context, TeacherQrPosterInputs inputs,
                                               std::function<void()> onShareText) {
  // Without a context there is no window to measure or to show the sheet over.
  if (!context) co_return;
  auto *sheet = new TeacherQrBusinessCardSheet(std::move(inputs), std::move(onShareText));
  // Has to be set before the sheet is shown, since sizeHint reads it. The cast drops the fraction:
  // a window 905 high gives 796.
  sheet->setWantedHeight(static_cast<int>(context->window()->height() * 0.88));
  co_await BottomSheet::show<bool>(context, sheet);
}

#include "moc_teacher_qr_card_sheet.cpp"
