/*
 * Shows one booking as a bottom sheet and reports which action the user picked. The constructor
 * reads the record once and adds rows, notes, the entry code and buttons according to the status,
 * to whether the booking counts as confirmed and to the days left. A button doesn't carry out its
 * action: it closes the sheet with a BookingDetailsAction, which show() returns to its caller. The
 * sheet doesn't follow later changes of the booking, so a new state needs a new sheet.
 */
#include "booking_screens/booking_details_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "booking/booking_progress.h"
#include "booking/booking_request.h"
#include "booking_screens/booking_stepper.h"
#include "platform/core/clipboard.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/divider.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {
// The stretch between the two labels pushes them to opposite edges, so the values line up along
// one side of the sheet.
void addRow(QVBoxLayout *column, QWidget *parent, const QString &label, const QString &value, bool bold = false) {
  auto *row = new QHBoxLayout;
  row->addWidget(captionLabel(label, parent));
  row->addStretch(1);
  row->addWidget(textLabel(value, bold ? TextRole::label : TextRole::body, parent));
  column->addLayout(row);
}

// The state is a pointer to a member of StatusColors: the caller names which status role the box
// takes, such as &StatusColors::error, and passes no colour of its own.
void addBox(QVBoxLayout *column, QWidget *parent, const QString &text, StatusRole StatusColors::*state) {
  auto *box = new CardFrame(parent);
  box->setStatus(state);
  (new QVBoxLayout(box))->addWidget(readingSideLabel(text, box));
  column->addWidget(box);
}
}  // namespace

// Lays out the whole sheet from the booking, top to bottom, leaving out the optional parts that
// are empty. Strings needed later are copied into the lambdas, so the booking itself may go away
// once the constructor returns.
BookingDetailsSheet::BookingDetailsSheet(const MyBooking &b, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bookingDetailsSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *frame = new SheetFrame(b.teacherName, QStringLiteral("🧾"), this);
  frame->setSubtitle(QStringLiteral(u"رقم الطلب: ") + b.ref);
  frame->addCloseButton();
  outer->addWidget(frame);
  QVBoxLayout *column = frame->column();
  const QString status = b.status;
  column->addWidget(new BookingStepper(status, booking_progress::isClosed(b), this));
  if (!b.packageLabel.isEmpty()) addRow(column, this, QStringLiteral(u"الباقة المختارة"), b.packageLabel);
  if (!b.confirmedSlot.isEmpty())
    addRow(column, this, QStringLiteral(u"الموعد المؤكد من المعلم"), b.confirmedSlot, true);
  // The trial flag is tested first, so a trial shows as free even if the record carries a total. A
  // paid booking with no total yet gets no cost rows.
  if (b.isFreeTrial) {
    addRow(column, this, QStringLiteral(u"التكلفة"), QStringLiteral(u"حصة تجريبية مجانية (0 ج.م)"));
  } else if (b.totalEgp > 0) {
    column->addWidget(new Divider(this));
    // The amounts are shown as stored, not worked out here. The share and the fee each appear only
    // when positive, so a record that has just a total gets the total row alone.
    if (b.basePriceEgp > 0)
      addRow(column, this, QStringLiteral(u"حصة المعلم"), booking_request::egpText(b.basePriceEgp));
    if (b.platformFeeEgp > 0)
      addRow(column, this, QStringLiteral(u"رسوم الخدمة والتنسيق (14%)"), booking_request::egpText(b.platformFeeEgp));
    addRow(column, this, QStringLiteral(u"الإجمالي"), booking_request::egpText(b.totalEgp), true);
  }
  if (!b.teacherAcceptNote.isEmpty())
    addBox(column, this, QStringLiteral(u"ملاحظة المعلم: ") + b.teacherAcceptNote, &StatusColors::info);
  // Each reason is tied to its status, so one still stored in the record after the booking has
  // moved on is no longer shown.
  if (status == booking_status::declined && !b.declineReason.isEmpty())
    addBox(column, this, QStringLiteral(u"سبب الاعتذار: ") + b.declineReason, &StatusColors::error);
  if (status == booking_status::awaitingPayment && !b.paymentRejectReason.isEmpty())
    addBox(column, this, QStringLiteral(u"سبب إعادة مراجعة التحويل: ") + b.paymentRejectReason, &StatusColors::error);
  // May hold no value; then both the validity line and the renewal button are left out.
  const std::optional<int> days = booking_progress::daysRemaining(b.validUntil);
  const bool confirmed = booking_progress::isConfirmed(b);
  // Approved but not yet confirmed: a warning box stands where the code box would be, so the user
  // isn't left with an approved booking and no explanation.
  if (status == booking_status::approved && !confirmed)
    addBox(column, this, booking_progress::approvedWithoutCodeLine(), &StatusColors::warning);
  if (confirmed) {
    const QString code = b.issuedStudentCode;
    auto *box = new CardFrame(this);
    box->setObjectName(QStringLiteral("bookingCodeBox"));
    box->setStatus(&StatusColors::success);
    auto *codeColumn = new QVBoxLayout(box);
    codeColumn->addWidget(textLabel(QStringLiteral(u"رقم القيد وكود الدخول الخاص بك"), TextRole::label, box));
    auto *codeRow = new QHBoxLayout;
    auto *shown = textLabel(code, TextRole::display, box);
    shown->setObjectName(QStringLiteral("bookingCode"));
    // Keeps the code in left-to-right order inside the right-to-left sheet.
    shown->setLayoutDirection(Qt::LeftToRight);
    codeRow->addWidget(shown, 1);
    auto *copy = new QPushButton(QStringLiteral("⧉"), box);
    copy->setToolTip(QStringLiteral(u"نسخ الكود"));
    setStyleRole(copy, StyleRole::text);
    // The code is captured by value because the click comes long after the constructor's booking
    // reference has ended.
    connect(copy, &QPushButton::clicked, this, [code] {
      Clipboard::setText(code);
      SnackBar::show(QStringLiteral(u"تم نسخ الكود ") + code);
    });
    codeRow->addWidget(copy);
    codeColumn->addLayout(codeRow);
    // Below 1 day the line says the period has ended; otherwise it gives the days left and the
    // first ten characters of validUntil, the length of a yyyy-mm-dd date. With 12 days left the
    // line is green, with 5 it is red, and with 0 it is the ended text in red.
    if (days) {
      auto *validity = readingSideLabel(
          *days < 1 ? QStringLiteral(u"انتهت مدة الدورة — يمكنك التجديد الآن")
                    : QStringLiteral(u"الصلاحية سارية — متبقي ") + arabicCount(*days, arabic_nouns::day) +
                          QStringLiteral(u" (حتى ") + b.validUntil.left(10) + QLatin1Char(')'),
          box);
      validity->setObjectName(QStringLiteral("bookingValidity"));
      const QColor tone(*days > 5 ? ThemeAccents::emerald : ThemeAccents::alertRed);
      setAccentText(validity, tone);
      codeColumn->addWidget(validity);
    }
    column->addWidget(box);
  }
  // Adds a full-width button that finishes the sheet with its result. The buttons stack in the
  // order of the calls below, so that order is what the user sees.
  const auto action = [this, column](const QString &name, const QString &label, const QColor &accent, AccentLook look,
                                     BookingDetailsAction result) {
    auto *button = new QPushButton(label, this);
    button->setObjectName(name);
    button->setMinimumHeight(40);
    applyAccentLook(button, accent, look);
    connect(button, &QPushButton::clicked, this,
            [this, result] { BottomSheet::finish<BookingDetailsAction>(this, result); });
    column->addWidget(button);
  };
  const QColor green(ThemeAccents::emerald);
  if (status == booking_status::awaitingPayment) {
    const int total = b.totalEgp;
    // A total below 1 gives a label without an amount, so the button never offers to pay zero.
    action(QStringLiteral("bookingPay"),
           total < 1 ? QStringLiteral(u"إتمام السداد الآن")
                     : QStringLiteral(u"إتمام سداد الحصة الحية (") + booking_request::egpText(total) + QLatin1Char(')'),
           green, AccentLook::filled, BookingDetailsAction::pay);
  }
  if (confirmed) {
    action(QStringLiteral("bookingOpenPortal"), QStringLiteral(u"دخول بوابة المجموعة الآن"), green, AccentLook::filled,
           BookingDetailsAction::openPortal);
    // Renewal is offered from 7 days left and stays after the end, when the count is 0 or less.
    // The red tone above starts only at 5, so with 6 or 7 days left the button appears under a
    // green line.
    if (days && *days <= 7)
      action(QStringLiteral("bookingRenew"), QStringLiteral(u"تجديد الاشتراك لدورة جديدة"), green, AccentLook::outlined,
             BookingDetailsAction::renew);
  }
  // Cancelling is open only until the booking is paid for or closed. A booking awaiting payment
  // therefore shows both the payment and the cancel button.
  if (status == booking_status::pending || status == booking_status::awaitingPayment) {
    action(QStringLiteral("bookingCancel"), QStringLiteral(u"إلغاء طلب الحجز"), QColor(ThemeAccents::alertRed),
           AccentLook::outlined, BookingDetailsAction::cancel);
  }
}

// Takes the booking by value so the coroutine owns its copy. A sheet dismissed without a choice
// gives no value, which becomes none, so callers have a single type to switch on.
QCoro::Task<BookingDetailsAction> BookingDetailsSheet::show(QWidget *host, MyBooking booking) {
  auto *sheet = new BookingDetailsSheet(booking, host);
  co_return (co_await BottomSheet::show<BookingDetailsAction>(host, sheet)).value_or(BookingDetailsAction::none);
}

#include "moc_booking_details_sheet.cpp"
