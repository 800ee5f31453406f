#include "timetable_screens/card_preview_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/core/detached_task.h"
#include "platform/pdf/pdf_branding_assets.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "timetable/student_cards_pdf_builder.h"
#include "timetable/student_qr_identity.h"
#include "timetable_screens/card_whatsapp_sending.h"
#include "platform/ui/style_role.h"
#include "timetable_screens/timetable_screens_log.h"

namespace card_preview_dialog {
namespace {

constexpr double kCardRatio = 1.585772508336421;

// The card picture kept at the card's proportions whatever width the dialog gives it.
class CardPicture : public QLabel {
 public:
  explicit CardPicture(QWidget *parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(420, int(420 / kCardRatio));
  }
  void setCard(const QPixmap &card) {
    card_ = card;
    fit();
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return int(width / kCardRatio); }

 protected:
  void resizeEvent(QResizeEvent *event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  void fit() {
    if (!card_.isNull()) setPixmap(card_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  QPixmap card_;
};

// The card's PDF, made once per opening; every button waits for the same bytes.
struct CardWork {
  bool done = false;
  QByteArray pdf;
  std::function<void()> onDone;
};

}  // namespace

QCoro::Task<> open(QWidget *context, TeacherGroup group, int index, GroupStudent student, QString teacherName) {
  QPointer<QWidget> page(context);
  const std::optional<TeacherProfile> profile = TeacherAuthService::currentProfileNotifier().value();
  const QString code = StudentQrIdentity::codeFor(group, index, student);

  auto *dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("cardPreviewDialog"));
  dialog->setWindowTitle(QStringLiteral(u"كارت الطالب"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(dialog);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(10);
  auto *header = new QHBoxLayout;
  auto *titles = new QVBoxLayout;
  auto *brand = new QLabel(QStringLiteral(u"TARNAVELO • CR80 85.6×54 mm"), dialog);
  setTextRole(brand, TextRole::caption);
  setLabelColor(brand, [](const ThemeColors &c) { return c.brandAccent; });
  titles->addWidget(brand);
  auto *name = new ElidedLabel(QStringLiteral(u"كارت الطالب: ") + student.name, dialog);
  name->setObjectName(QStringLiteral("cardPreviewTitle"));
  setTextRole(name, TextRole::title);
  titles->addWidget(name);
  header->addLayout(titles, 1);
  auto *close = new QPushButton(QStringLiteral(u"✕"), dialog);
  close->setObjectName(QStringLiteral("closeCardPreview"));
  setStyleRole(close, StyleRole::text);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  header->addWidget(close);
  column->addLayout(header);

  auto *picture = new CardPicture(dialog);
  picture->setObjectName(QStringLiteral("cardPicture"));
  picture->setText(QStringLiteral(u"جارٍ تجهيز الكارت بدقة 300 DPI..."));
  column->addWidget(picture, 1);

  auto *buttons = new QHBoxLayout;
  auto *png = new QPushButton(QStringLiteral(u"مشاركة PNG"), dialog);
  png->setObjectName(QStringLiteral("shareCardPng"));
  applyAccentLook(png, AppTheme::current().primary, AccentLook::outlined, QStringLiteral("share"), 10);
  auto *pdf = new QPushButton(QStringLiteral("PDF (CR80)"), dialog);
  pdf->setObjectName(QStringLiteral("shareCardPdf"));
  applyAccentLook(pdf, AppTheme::current().brand, AccentLook::filled, QStringLiteral("article"), 10);
  buttons->addWidget(png, 1);
  buttons->addWidget(pdf, 1);
  column->addLayout(buttons);
  auto *whatsapp = new QPushButton(QStringLiteral(u"إرسال بيانات الكارت لولي الأمر (واتساب)"), dialog);
  whatsapp->setObjectName(QStringLiteral("sendCardWhatsApp"));
  applyAccentLook(whatsapp, AppTheme::current().success, AccentLook::filled, QStringLiteral("forum"), 10);
  column->addWidget(whatsapp);

  auto work = std::make_shared<CardWork>();
  QPointer<QDialog> alive(dialog);
  // The PDF and, chained to it, the preview picture; a closed dialog drops both.
  runDetached([](std::shared_ptr<CardWork> work, QPointer<QDialog> alive, QPointer<CardPicture> picture,
                 TeacherGroup group, int index, std::optional<TeacherProfile> profile, GroupStudent student,
                 QString teacherName) -> QCoro::Task<> {
    try {
      work->pdf = co_await StudentCardsPdfBuilder::buildSingleCardCr80Pdf(group, index, profile, student, teacherName);
    } catch (const std::exception &e) {
      qCWarning(lcTimetableScreens).noquote() << "CardPreviewDialog.buildCard error:" << QString::fromUtf8(e.what())
                                              << "(shown: the card preview stays empty)";
      work->pdf.clear();
    }
    work->done = true;
    if (work->onDone) work->onDone();
    std::optional<QByteArray> image;
    if (!work->pdf.isEmpty()) image = co_await PdfBrandingAssets::rasterizeFirstPagePng(work->pdf, 300);
    if (!alive || !picture) co_return;
    QPixmap card;
    if (image && !image->isEmpty()) card.loadFromData(*image, "PNG");
    if (card.isNull())
      picture->setText(QStringLiteral(u"تعذر معاينة الصورة؛ يمكنك تصدير PDF مباشرة."));
    else
      picture->setCard(card);
  }(work, alive, picture, group, index, profile, student, teacherName));

  // A button waits for the PDF when it is not ready yet, then acts once.
  const auto whenReady = [work](const std::function<void(const QByteArray &)> &act) {
    if (work->done) {
      if (!work->pdf.isEmpty()) act(work->pdf);
      return;
    }
    work->onDone = [work, act] {
      if (!work->pdf.isEmpty()) act(work->pdf);
    };
  };
  const QString caption = StudentQrIdentity::buildWhatsAppCardMessage(code, group, profile, student, teacherName);
  QObject::connect(png, &QPushButton::clicked, dialog, [=] {
    whenReady([=](const QByteArray &bytes) {
      runDetached([](QString caption, QString fileName, QByteArray bytes,
                     QString title) -> QCoro::Task<> {
        pdf_output::tellPictureShared(
            co_await PdfBrandingAssets::sharePdfFirstPageAsPng(caption, fileName, bytes, title, 300));
      }(caption, StudentCardsPdfBuilder::cardImageFallbackFileName(code), bytes,
                                    QStringLiteral(u"كارت الطالب ") + student.name));
    });
  });
  QObject::connect(pdf, &QPushButton::clicked, dialog, [=] {
    whenReady([=](const QByteArray &bytes) { pdf_output::share(bytes, StudentCardsPdfBuilder::cardFileName(code)); });
  });
  QObject::connect(whatsapp, &QPushButton::clicked, dialog,
                   [=] { card_whatsapp_sending::send(code, group, student, teacherName); });
  dialog->resize(560, 520);
  if (!page) {
    delete dialog;
    co_return;
  }
  co_await DialogHelper::run(dialog);
}

}  // namespace card_preview_dialog
