#include "booking_screens/payment_proof_sheet.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "booking/booking_request.h"
#include "booking/marketplace_text.h"
#include "booking/student_booking_service.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/file_content.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"
#include "platform/core/image_codec.h"
#include "platform/core/platform_services.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/divider.h"
#include "platform/ui/field_icon.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services/image_compression_service.h"
#include "platform/ui/style_role.h"
#include "booking_screens/booking_screens_log.h"

namespace {
constexpr int kReceiptSide = 1200;
constexpr int kReceiptQuality = 78;
// The kinds of picture a receipt is taken as (those its picker offers).
const QStringList kReceiptTypes{QStringLiteral("image/jpeg"), QStringLiteral("image/png"),
                                QStringLiteral("image/webp")};

QWidget *accountTile(const QString &label, const QString &value, QWidget *parent) {
  auto *tile = new CardFrame(parent);
  tile->setObjectName(QStringLiteral("paymentAccountTile"));
  auto *row = new QHBoxLayout(tile);
  auto *texts = new QVBoxLayout;
  texts->addWidget(captionLabel(label, tile));
  auto *shown = textLabel(value, TextRole::label, tile);
  shown->setLayoutDirection(Qt::LeftToRight);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  texts->addWidget(shown);
  row->addLayout(texts, 1);
  auto *copy = new QPushButton(QStringLiteral(u"نسخ"), tile);
  setStyleRole(copy, StyleRole::text);
  QObject::connect(copy, &QPushButton::clicked, tile, [value] {
    Clipboard::setText(value);
    SnackBar::show(QStringLiteral(u"تم نسخ ") + value);
  });
  row->addWidget(copy);
  return tile;
}
}  // namespace

PaymentProofSheet::PaymentProofSheet(MyBooking booking, const platform_payment_settings::Settings &settings,
                                     QWidget *parent)
    : QWidget(parent), booking_(std::move(booking)) {
  setObjectName(QStringLiteral("paymentProofSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *frame = new SheetFrame(QStringLiteral(u"سداد رسوم حجز الحصة الحية المباشرة"), QStringLiteral("💳"), this);
  frame->setSubtitle(booking_.teacherName + QStringLiteral(u" • طلب ") + booking_.ref);
  frame->addCloseButton();
  frame->setHeightShare(parent, 0.85);
  outer->addWidget(frame);
  QVBoxLayout *column = frame->addScrollingBody();

  if (const QString reason = booking_.paymentRejectReason; !reason.isEmpty()) {
    auto *box = new CardFrame(this);
    box->setStatus(&StatusColors::error);
    (new QVBoxLayout(box))->addWidget(readingSideLabel(QStringLiteral(u"ملاحظة المراجعة السابقة: ") + reason, box));
    column->addWidget(box);
  }
  if (const QString slot = booking_.confirmedSlot; !slot.isEmpty()) {
    auto *box = new CardFrame(this);
    box->setStatus(&StatusColors::info);
    (new QVBoxLayout(box))->addWidget(readingSideLabel(QStringLiteral(u"الموعد المؤكد من المعلم: ") + slot, box));
    column->addWidget(box);
  }
  const int total = booking_.totalEgp;
  const QString wallet = settings.vodafoneCashNumber;
  const QString instapay = settings.instapayAddress;
  QString holder = settings.accountHolderName;
  if (holder.isEmpty()) holder = QStringLiteral(u"خزينة منصة Tarnavelo");
  auto *amountBox = new CardFrame(this);
  auto *amountColumn = new QVBoxLayout(amountBox);
  amountColumn->addWidget(textLabel(QStringLiteral(u"المبلغ المطلوب تحويله:"), TextRole::body, amountBox));
  auto *amount =
      textLabel(total < 1 ? QStringLiteral(u"حسب الاتفاق مع المعلم") : QString::number(total) + QStringLiteral(u" ج.م"),
                TextRole::display, amountBox);
  amount->setObjectName(QStringLiteral("paymentAmount"));
  amountColumn->addWidget(amount);
  amountColumn->addWidget(captionLabel(QStringLiteral(u"اسم الحساب: ") + holder, amountBox));
  amountColumn->addWidget(new Divider(amountBox));
  if (!wallet.isEmpty())
    amountColumn->addWidget(accountTile(QStringLiteral(u"فودافون كاش / محفظة المنصة"), wallet, amountBox));
  if (!instapay.isEmpty())
    amountColumn->addWidget(accountTile(QStringLiteral(u"إنستاباي المنصة (InstaPay)"), instapay, amountBox));
  if (wallet.isEmpty() && instapay.isEmpty()) {
    auto *notice = new CardFrame(amountBox);
    notice->setStatus(&StatusColors::warning);
    (new QVBoxLayout(notice))
        ->addWidget(readingSideLabel(
            QStringLiteral(
                u"لم يضبط أدمن المنصة أرقام التحويل بعد — يمكنك إدخال بيانات التحويل فور استلام رقم محفظة المنصة من الدعم."),
            notice));
    amountColumn->addWidget(notice);
  }
  column->addWidget(amountBox);

  column->addWidget(textLabel(QStringLiteral(u"اختر وسيلة التحويل التي استخدمتها:"), TextRole::label, this));
  auto *methods = new ChoiceChips({QStringLiteral(u"فودافون كاش"), QStringLiteral(u"إنستاباي (InstaPay)")},
                                  ChoiceChips::Mode::single, this);
  methods->setObjectName(QStringLiteral("paymentMethods"));
  methods->fillWidthEqually();
  column->addWidget(methods);
  senderLabel_ = textLabel(QString(), TextRole::label, this);
  column->addWidget(senderLabel_);
  sender_ = new QLineEdit(this);
  sender_->setObjectName(QStringLiteral("paymentSender"));
  sender_->setLayoutDirection(Qt::LeftToRight);
  addLeadingFieldIcon(sender_, QStringLiteral("account_balance_wallet"));
  column->addWidget(sender_);
  column->addWidget(
      textLabel(QStringLiteral(u"رقم العملية المرجعي (أو آخر 4 أرقام للعملية) *"), TextRole::label, this));
  transferRef_ = new QLineEdit(this);
  transferRef_->setObjectName(QStringLiteral("paymentTransferRef"));
  transferRef_->setPlaceholderText(QStringLiteral(u"مثال: 948271"));
  transferRef_->setLayoutDirection(Qt::LeftToRight);
  addLeadingFieldIcon(transferRef_, QStringLiteral("receipt_long"));
  column->addWidget(transferRef_);
  const auto showMethod = [this] {
    const bool insta = method_ == QLatin1String("instapay");
    senderLabel_->setText(insta ? QStringLiteral(u"حساب إنستاباي المحوَّل منه *")
                                : QStringLiteral(u"رقم المحفظة المحوَّل منها *"));
    sender_->setPlaceholderText(insta ? QStringLiteral("username@instapay") : QStringLiteral("01xxxxxxxxx"));
  };
  // What a failed sending kept on this device comes back for the next try.
  if (const auto kept = StudentBookingService::keptProof(booking_)) {
    if (kept->method == QLatin1String("instapay")) method_ = kept->method;
    sender_->setText(kept->sender);
    transferRef_->setText(kept->transferRef);
  }
  methods->setSelected({method_ == QLatin1String("instapay") ? 1 : 0});
  showMethod();
  connect(methods, &ChoiceChips::selectionChanged, this, [this, methods, showMethod](const QList<int> &picked) {
    if (picked.isEmpty()) {
      methods->setSelected({method_ == QLatin1String("instapay") ? 1 : 0});
      return;
    }
    method_ = picked.front() == 1 ? QStringLiteral("instapay") : QStringLiteral("vodafone_cash");
    showMethod();
  });

  receiptBox_ = new CardFrame(this);
  CardFrame *receiptBox = receiptBox_;
  receiptBox->setObjectName(QStringLiteral("paymentReceiptBox"));
  auto *receiptColumn = new QVBoxLayout(receiptBox);
  auto *receiptHead = new QHBoxLayout;
  receiptHead->addWidget(
      textLabel(QStringLiteral(u"صورة إيصال التحويل (اختياري — يُسرّع التفعيل)"), TextRole::label, receiptBox), 1);
  remove_ = new QPushButton(QStringLiteral(u"إزالة"), receiptBox);
  remove_->setObjectName(QStringLiteral("paymentRemoveReceipt"));
  setStyleRole(remove_, StyleRole::text);
  connect(remove_, &QPushButton::clicked, this, [this] {
    receipt_.clear();
    showReceipt();
  });
  receiptHead->addWidget(remove_);
  receiptColumn->addLayout(receiptHead);
  preview_ = new QLabel(receiptBox);
  preview_->setObjectName(QStringLiteral("paymentReceiptPreview"));
  preview_->setAlignment(Qt::AlignCenter);
  receiptColumn->addWidget(preview_);
  pick_ = new QPushButton(QStringLiteral(u"اختيار صورة الإيصال من الكمبيوتر"), receiptBox);
  pick_->setObjectName(QStringLiteral("paymentPickReceipt"));
  applyAccentLook(pick_, QColor(ThemeAccents::emerald), AccentLook::outlined, QStringLiteral("image"));
  connect(pick_, &QPushButton::clicked, this, [this] { pickReceipt(); });
  receiptColumn->addWidget(pick_);
  progress_ = new QProgressBar(receiptBox);
  progress_->setObjectName(QStringLiteral("paymentUploadProgress"));
  progress_->setRange(0, 100);
  progress_->hide();
  receiptColumn->addWidget(progress_);
  column->addWidget(receiptBox);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("paymentError"));
  setStyleRole(error_, StyleRole::errorText);
  error_->setWordWrap(true);
  error_->hide();
  column->addWidget(error_);
  send_ = new QPushButton(QStringLiteral(u"إرسال إثبات سداد الحصة الحية وتأكيد الموعد"), this);
  send_->setObjectName(QStringLiteral("paymentSend"));
  send_->setMinimumHeight(44);
  applyAccentLook(send_, QColor(ThemeAccents::emerald), AccentLook::filled, QStringLiteral("check"));
  connect(send_, &QPushButton::clicked, this, [this] { send(); });
  column->addWidget(send_);
  showReceipt();
}

QCoro::Task<bool> PaymentProofSheet::show(QWidget *host, MyBooking booking,
                                          platform_payment_settings::Settings settings) {
  auto *sheet = new PaymentProofSheet(std::move(booking), std::move(settings), host);
  co_return (co_await BottomSheet::show<bool>(host, sheet)).value_or(false);
}

void PaymentProofSheet::setReceiptForTesting(const QByteArray &bytes) {
  receipt_ = bytes;
  showReceipt();
}

void PaymentProofSheet::showReceipt() {
  const bool held = !receipt_.isEmpty();
  // The box's edge turns green while a receipt is held.
  receiptBox_->setBorder(held ? CardFrame::lifted(QColor(ThemeAccents::emerald)) : CardFrame::outline(),
                         held ? 1.5 : 1);
  remove_->setVisible(held);
  pick_->setVisible(!held);
  preview_->setVisible(held);
  if (held) {
    const QImage image = ImageCodec::decode(receipt_);
    preview_->setPixmap(image.isNull() ? QPixmap()
                                       : QPixmap::fromImage(image.scaledToHeight(120, Qt::SmoothTransformation)));
  }
}

void PaymentProofSheet::pickReceipt() {
  const auto &selector = Platform::services().fileSelector;
  if (!selector || picking_) return;
  picking_ = true;
  setBusy(submitting_);
  const QList<FileFilter> filters{FileFilter{
      QStringLiteral(u"الصور"),
      {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.webp")}}};
  runDetached([](QPointer<PaymentProofSheet> self, std::shared_ptr<FileSelector> selector,
                 QList<FileFilter> filters) -> QCoro::Task<> {
    QByteArray picked;
    try {
      const std::optional<QString> path =
          co_await selector->openFile(QStringLiteral(u"اختيار صورة الإيصال"), filters,
                                      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
      // An empty file, one that cannot be opened or one that is no picture by its bytes (a PDF
      // renamed ".png") is refused with its reason before it is kept to be sent.
      if (path)
        picked = co_await ImageCompressionService::compressImage(
            file_content::readPictureForSending(*path, kReceiptTypes), kReceiptSide, kReceiptQuality);
    } catch (...) {
      // Any failure is told alike: logged, and the student reads its sentence; no receipt is kept.
      const QString why =
          cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("PaymentProofSheet pickReceipt"));
      if (self) SnackBar::show(QStringLiteral(u"تعذر قراءة صورة الإيصال: ") + why, SnackBarKind::error);
    }
    if (!self) co_return;
    self->picking_ = false;
    if (!picked.isEmpty()) self->receipt_ = picked;
    self->showReceipt();
    self->setBusy(self->submitting_);
  }(this, selector, filters));
}

void PaymentProofSheet::setBusy(bool busy) {
  send_->setEnabled(!busy);
  pick_->setEnabled(!busy && !picking_);
  remove_->setEnabled(!busy);
  send_->setText(busy ? QStringLiteral(u"جارٍ إرسال إثبات التحويل...")
                      : QStringLiteral(u"إرسال إثبات سداد الحصة الحية وتأكيد الموعد"));
}

void PaymentProofSheet::send() {
  if (submitting_) return;
  const QString sender = marketplace_text::toWesternDigits(sender_->text().trimmed());
  const QString reference = marketplace_text::toWesternDigits(transferRef_->text().trimmed());
  const auto fail = [this](const QString &text) {
    error_->setText(text);
    error_->show();
  };
  if (sender.size() < 4) return fail(QStringLiteral(u"يرجى إدخال الرقم أو الحساب المحوَّل منه."));
  if (reference.size() < 3) return fail(QStringLiteral(u"يرجى إدخال رقم العملية المرجعي للتحقق."));
  submitting_ = true;
  error_->hide();
  setBusy(true);
  if (!receipt_.isEmpty()) {
    progress_->setValue(0);
    progress_->show();
  }
  StudentBookingService::PaymentProof proof{
      .method = method_, .sender = sender, .transferRef = reference, .receipt = receipt_};
  QPointer<QProgressBar> bar = progress_;
  auto onProgress = [bar](qint64 sent, qint64 total) {
    if (bar && total > 0) bar->setValue(int(sent * 100 / total));
  };
  runDetached([](QPointer<PaymentProofSheet> self, MyBooking booking, StudentBookingService::PaymentProof proof,
                 std::function<void(qint64, qint64)> onProgress) -> QCoro::Task<> {
    bool sent = false;
    QString failure;
    try {
      co_await StudentBookingService::submitPaymentProof(booking, proof, onProgress);
      sent = true;
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure = cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("PaymentProofSheet send"));
    }
    if (!self) co_return;
    self->submitting_ = false;
    self->progress_->hide();
    if (!sent) {
      self->setBusy(false);
      self->error_->setText(QStringLiteral(u"تعذر إرسال إثبات التحويل: ") + failure);
      self->error_->show();
      co_return;
    }
    SnackBar::show(
        QStringLiteral(
            u"تم إرسال إثبات سداد الحصة الحية بنجاح! سيتم تأكيد موعدك وإصدار رقم قيد المجموعة (ST-xxxx) فور المراجعة."),
        SnackBarKind::success);
    BottomSheet::finish<bool>(self, true);
  }(this, booking_, proof, onProgress));
}

#include "moc_payment_proof_sheet.cpp"
