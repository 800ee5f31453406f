/*
 * Builds the dialogs a teacher answers a booking request with and hands the outcome back through
 * awaitable functions. In the accept dialog the free-trial box and the price field drive
 * refresh(), which redraws the sums and the button text, while confirm() checks the input again
 * and closes the dialog with an AcceptAnswer. The decline dialog is put together by a plain
 * function and ends with one string, the reason. Nothing here changes the booking: the caller gets
 * the answer and acts on it.
 */
#include "booking_screens/booking_answer_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/booking_request.h"
#include "booking/teacher_booking_service.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/number_field.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

// Fills the form from the request: the student's preferred slot, the suggested trial state and the
// base price are starting values the teacher may change. The request is only read here and no
// reference to it is kept, so the dialog doesn't depend on its lifetime.
AcceptBookingDialog::AcceptBookingDialog(const BookingRequest &b, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("acceptBookingDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral(u"تأكيد الموعد والتكلفة النهائية"));
  auto *column = new QVBoxLayout(this);
  column->addWidget(
      textLabel(QStringLiteral(u"الطالب: ") + b.studentName + QStringLiteral(" • ") + b.grade, TextRole::label, this));
  column->addWidget(captionLabel(QStringLiteral(u"الموعد المؤكد (اليوم والساعة)"), this));
  // confirm() passes the slot on trimmed but doesn't require one, so the answer can carry an empty
  // slot.
  slot_ = new QLineEdit(b.preferredSlot, this);
  slot_->setObjectName(QStringLiteral("acceptSlot"));
  slot_->setPlaceholderText(QStringLiteral(u"مثال: السبت والثلاثاء 6:00 مساءً"));
  column->addWidget(slot_);
  trial_ = new QCheckBox(QStringLiteral(u"حصة تجريبية مجانية (0 ج.م)"), this);
  trial_->setObjectName(QStringLiteral("acceptFreeTrial"));
  // Set before toggled is connected below, so this doesn't run refresh() while price_, sums_ and
  // confirm_ are still null.
  trial_->setChecked(TeacherBookingService::suggestsFreeTrial(b));
  column->addWidget(trial_);
  column->addWidget(
      captionLabel(QStringLiteral(u"تُفعّل مباشرة بكود دخول تجريبي (7 أيام) دون مطالبة الطالب بتحويل مالي"), this, true));
  // The price field and its sums share one parent widget so that refresh() can hide both with a
  // single call when the lesson is free.
  priceBlock_ = new QWidget(this);
  auto *priceColumn = new QVBoxLayout(priceBlock_);
  priceColumn->setContentsMargins(0, 0, 0, 0);
  priceColumn->addWidget(captionLabel(QStringLiteral(u"صافي قيمة الحصة / الباقة للمعلم (ج.م) *"), priceBlock_));
  const int base = b.basePriceEgp;
  // A base price below 1 leaves the field empty, so the placeholder shows instead of a zero the
  // teacher would have to delete.
  price_ = new NumberField(QStringLiteral(u"صافي قيمة الحصة"), TeacherBookingService::priceRule,
                           base >= 1 ? QString::number(base) : QString(), priceBlock_);
  price_->edit()->setObjectName(QStringLiteral("acceptPrice"));
  price_->edit()->setPlaceholderText(QStringLiteral(u"مثال: 200"));
  // Digits are typed left to right even though the dialog itself runs right to left.
  price_->edit()->setLayoutDirection(Qt::LeftToRight);
  priceColumn->addWidget(price_);
  sums_ = readingSideLabel(QString(), priceBlock_);
  sums_->setObjectName(QStringLiteral("acceptSums"));
  priceColumn->addWidget(sums_);
  column->addWidget(priceBlock_);
  column->addWidget(captionLabel(QStringLiteral(u"ملاحظة للطالب (اختياري)"), this));
  note_ = new QPlainTextEdit(this);
  note_->setObjectName(QStringLiteral("acceptNote"));
  note_->setPlaceholderText(QStringLiteral(u"مثال: الحضور قبل الموعد بـ 10 دقائق أو رابط زوم"));
  // Tab moves on to the next control instead of putting a tab character into the note.
  note_->setTabChangesFocus(true);
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 2 + 24);
  column->addWidget(note_);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("acceptError"));
  setStyleRole(error_, StyleRole::errorText);
  error_->setWordWrap(true);
  column->addWidget(error_);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  confirm_ = new QPushButton(this);
  confirm_->setObjectName(QStringLiteral("acceptConfirm"));
  applyAccentLook(confirm_, QColor(ThemeAccents::emerald), AccentLook::filled);
  // The button goes to confirm() rather than to accept(), so the dialog can stay open when the
  // price is missing or refused.
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  buttons->addWidget(cancel);
  buttons->addWidget(confirm_);
  column->addLayout(buttons);
  // Each change of the box or the price clears the last error first, since that message was about
  // the earlier input.
  connect(trial_, &QCheckBox::toggled, this, [this] {
    error_->clear();
    refresh();
  });
  connect(price_->edit(), &QLineEdit::textChanged, this, [this] {
    error_->clear();
    refresh();
  });
  // The signals were connected after the starting values were set, so the first state has to be
  // drawn by hand. It comes before resize() because the height hint depends on whether the price
  // block is hidden.
  refresh();
  resize(480, sizeHint().height());
}

// Brings the price block, the button text and the sums into line with the current input. It reads
// the raw text through typedPrice() and leaves take() to confirm(), so typing only changes the
// sums. Hiding the block keeps its text: a typed 200 is there again when the trial box is
// unticked.
void AcceptBookingDialog::refresh() {
  const bool trial = trial_->isChecked();
  priceBlock_->setVisible(!trial);
  confirm_->setText(trial ? QStringLiteral(u"تأكيد مجاني وإصدار الكود") : QStringLiteral(u"موافقة وطلب السداد"));
  const booking_request::Amounts a =
      booking_request::amountsFor(TeacherBookingService::typedPrice(price_->edit()->text()));
  // Without a price of at least 1 there is nothing to add up, so a hint replaces the sums.
  if (a.basePriceEgp < 1) {
    sums_->setText(QStringLiteral(u"أدخل صافي السعر ليظهر الإجمالي للطالب قبل التحويل."));
  } else {
    // The 14% is fixed text while the amounts come from amountsFor(), so a change of the rate
    // there needs this label changed too.
    sums_->setText(QStringLiteral(u"صافي أرباحك: ") + QString::number(a.basePriceEgp) + QStringLiteral(u" ج.م\n") +
                   QStringLiteral(u"رسوم خدمة المنصة (14%): ") + QString::number(a.platformFeeEgp) +
                   QStringLiteral(u" ج.م\n") + QStringLiteral(u"الإجمالي المطلوب من الطالب: ") +
                   QString::number(a.totalEgp) + QStringLiteral(u" ج.م"));
  }
}

// Closes the dialog with an answer only for a free trial or a price above zero. With the trial box
// ticked the price field isn't read at all, so unusable text left in the hidden field can't block
// the answer, and the price sent is 0.
void AcceptBookingDialog::confirm() {
  const bool trial = trial_->isChecked();
  // A price that is not one (negative, not a number, past what a request carries) keeps the
  // dialog open with the reason under the field.
  const typed_number::Reading typed = trial ? typed_number::Reading{} : price_->take();
  if (!trial && !typed.refusal.isEmpty()) return;
  const int price = typed.value ? static_cast<int>(*typed.value) : 0;
  // Catches input that take() didn't refuse but that gives no positive price: a reading without a
  // value becomes 0 and ends here, while 200 passes.
  if (!trial && price <= 0) {
    error_->setText(QStringLiteral(u"يرجى إدخال قيمة الباقة بالجنيه، أو تفعيل خيار «حصة تجريبية مجانية»."));
    return;
  }
  DialogHelper::finish<AcceptAnswer>(this, AcceptAnswer{.confirmedSlot = slot_->text().trimmed(),
                                                        .note = note_->toPlainText().trimmed(),
                                                        .isFreeTrial = trial,
                                                        .basePriceEgp = trial ? 0 : price});
}

// The booking is taken by value, so the coroutine holds its own copy. The result is optional
// because cancelling goes through reject(), which carries no answer.
QCoro::Task<std::optional<AcceptAnswer>> AcceptBookingDialog::ask(QWidget *parent, BookingRequest booking) {
  co_return co_await DialogHelper::ask<AcceptAnswer>(new AcceptBookingDialog(booking, parent));
}

namespace booking_answer_dialogs {

namespace {
// Builds the dialog without a class of its own. The lambdas hold plain pointers to its child
// widgets, and the dialog is the context of each connection, so none of them can run after it is
// gone.
QDialog *declineDialog(QWidget *parent) {
  auto *dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("declineBookingDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"الاعتذار عن طلب الحجز"));
  auto *column = new QVBoxLayout(dialog);
  column->addWidget(
      textLabel(QStringLiteral(u"اختر سبباً واضحاً ليظهر للطالب (لن تُخصم أي رسوم):"), TextRole::body, dialog, true));
  const QStringList reasons = TeacherBookingService::declineReasons();
  auto *chips = new ChoiceChips(reasons, ChoiceChips::Mode::single, dialog);
  chips->setObjectName(QStringLiteral("declineReasons"));
  chips->setSelected({0});
  // If the teacher unpicks the current chip, the first reason is selected again, so the dialog
  // keeps a reason on show.
  QObject::connect(chips, &ChoiceChips::selectionChanged, dialog, [chips](const QList<int> &picked) {
    if (picked.isEmpty()) chips->setSelected({0});
  });
  column->addWidget(chips);
  auto *custom = new QLineEdit(dialog);
  custom->setObjectName(QStringLiteral("declineCustom"));
  custom->setPlaceholderText(QStringLiteral(u"أو اكتب سبباً مخصصاً / موعداً بديلاً"));
  column->addWidget(custom);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *back = new QPushButton(QStringLiteral(u"تراجع"), dialog);
  QObject::connect(back, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *confirm = new QPushButton(QStringLiteral(u"تأكيد الاعتذار"), dialog);
  confirm->setObjectName(QStringLiteral("declineConfirm"));
  applyAccentLook(confirm, QColor(ThemeAccents::alertRed), AccentLook::filled);
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, chips, custom, reasons] {
    const QString own = custom->text().trimmed();
    // The teacher's own text wins over the chip; text of spaces only is trimmed to nothing and
    // counts as none. The index points into the same list the chips were made from, max() turns a
    // -1 for no selection into the first reason, and value() gives an empty string instead of
    // failing on an index out of range.
    DialogHelper::finish<QString>(dialog, own.isEmpty() ? reasons.value(std::max(0, chips->selectedIndex())) : own);
  });
  buttons->addWidget(back);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  return dialog;
}
}  // namespace

QCoro::Task<std::optional<QString>> askDeclineReason(QWidget *parent) {
  co_return co_await DialogHelper::ask<QString>(declineDialog(parent));
}

// Only asks; sending the reminder is left to the caller when this returns true. The message speaks
// of a pending payment and a code issued after it, so it suits a paid acceptance and not a free
// trial.
QCoro::Task<bool> paymentRequested(QWidget *parent, const QString &studentName) {
  co_return co_await DialogHelper::confirm(
      parent, QStringLiteral(u"تمت الموافقة على الموعد"),
      QStringLiteral(u"أصبح طلب الطالب «") + studentName +
          QStringLiteral(
              u"» الآن بانتظار الدفع لحساب المنصة. بمجرد تحويل الطالب وتأكيد خزينة المنصة، سيُصدر كود الدخول (ST-xxxx) تلقائياً ويُضاف صافي أرباحك إلى محفظتك المتاحة للسحب."),
      QStringLiteral(u"إرسال تنبيه الدفع واتساب"), false, QStringLiteral(u"إغلاق"));
}

}  // namespace booking_answer_dialogs

#include "moc_booking_answer_dialogs.cpp"
