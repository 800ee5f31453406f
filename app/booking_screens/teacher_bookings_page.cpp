#include "booking_screens/teacher_bookings_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QCoroSignal>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "booking/booking_follow_ups.h"
#include "booking/booking_fields.h"
#include "booking/booking_request.h"
#include "booking/payout_service.h"
#include "booking/platform_payment_settings.h"
#include "booking/teacher_booking_service.h"
#include "booking/verified_reviews.h"
#include "booking_screens/admin_treasury_entry.h"
#include "booking_screens/payout_account_sheet.h"
#include "booking_screens/booking_answer_dialogs.h"
#include "booking_screens/group_enrolment_dialog.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_attempt.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "booking_screens/booking_screens_log.h"
#include "teacher_accounts/platform_admin.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/student_portal_link.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {

// A student's number that cannot be read: the share screen opened instead, and the teacher
// hears why.
void sayRefusal(const QString &refusal) {
  if (!refusal.isEmpty()) SnackBar::show(refusal, SnackBarKind::warning);
}

struct StatusLook {
  QString badge;
  QRgb color;
};

StatusLook lookOf(const QString &status) {
  if (status == booking_status::pending) return {QStringLiteral(u"طلب جديد"), ThemeAccents::amber};
  if (status == booking_status::awaitingPayment) return {QStringLiteral(u"بانتظار الدفع"), ThemeAccents::skyBlue};
  if (status == booking_status::paymentSubmitted) return {QStringLiteral(u"تحويل قيد التأكيد"), ThemeAccents::violet};
  if (status == booking_status::approved) return {QStringLiteral(u"مفعّل"), ThemeAccents::emerald};
  return {QStringLiteral(u"معتذر عنه"), ThemeAccents::alertRed};
}

QLabel *infoLine(const QString &label, const QString &value, QWidget *parent) {
  return readingSideLabel(label + QStringLiteral(": ") + value, parent);
}

struct WalletLoad {
  QList<BookingRequest> bookings;
  QList<PayoutRequest> payouts;
  PayoutService::PayoutAccount account;
  int minPayout = platform_payment_settings::defaultMinPayoutEgp;
  bool admin = false;
};

// The requests, the payout requests, the receiving account on the teacher's document, the
// platform's settings and whether this account administers the platform, read together: one
// that fails fails the whole load, so no figure shows a default in place of what was not read.
QCoro::Task<WalletLoad> loadWallet(QString uid) {
  QCoro::Task<QList<BookingRequest>> requests = TeacherBookingService::loadRequests(uid);
  QCoro::Task<QList<PayoutRequest>> payouts = PayoutService::loadOwn(uid);
  QCoro::Task<PayoutService::PayoutAccount> account = PayoutService::loadPayoutAccount(uid);
  QCoro::Task<platform_payment_settings::Settings> settings = platform_payment_settings::load();
  QCoro::Task<bool> admin = platform_admin::isSignedInAdmin();
  WalletLoad load;
  load.bookings = co_await requests;
  load.payouts = co_await payouts;
  load.account = co_await account;
  load.minPayout = (co_await settings).minPayoutEgp;
  load.admin = co_await admin;
  co_return load;
}
}  // namespace

TeacherBookingsAndWalletPage::TeacherBookingsAndWalletPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("teacherBookingsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *bar = new PageAppBar(QStringLiteral(u"حجوزات الحصص الحية ومستحقات التدريس"), this);
  treasury_ = bar->addIconAction(QStringLiteral("verified_user"), QStringLiteral(u"خزينة المنصة (أدمن)"),
                                 QStringLiteral("teacherBookingsTreasury"));
  treasury_->hide();
  connect(treasury_, &QToolButton::clicked, this, [this] { runDetached(promptAdminTreasury()); });
  refresh_ = bar->addIconAction(QStringLiteral("refresh"), QStringLiteral(u"تحديث الطلبات"),
                                QStringLiteral("teacherBookingsRefresh"));
  connect(refresh_, &QToolButton::clicked, this, [this] { runDetached(loadAll()); });
  outer->addWidget(bar);
  const ScrollColumn page = scrollColumn(this, QMargins(16, 12, 16, 16));
  body_ = page.column;
  outer->addWidget(page.area, 1);
  // The list, pulled down past its top, is read again.
  drag_scroll::setPullAction(page.area, [this] {
    if (!loading_ && error_.isEmpty()) runDetached(loadAll());
  });
  rebuild();
  runDetached(loadAll());
}

QString TeacherBookingsAndWalletPage::teacherUid() const {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  return profile ? profile->uid : QString();
}

QString TeacherBookingsAndWalletPage::teacherName() const {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) return QStringLiteral(u"المعلم");
  const QString claimed = profile->claimedTeacherName.trimmed();
  return claimed.isEmpty() ? profile->displayName.trimmed() : claimed;
}

QString TeacherBookingsAndWalletPage::teacherSlug() const { return student_portal_link::currentTeacherSlug(); }

QCoro::Task<> TeacherBookingsAndWalletPage::loadAll() {
  const QPointer<TeacherBookingsAndWalletPage> self(this);
  const QString uid = teacherUid();
  if (uid.isEmpty()) {
    loading_ = false;
    error_ = QStringLiteral(u"يرجى تسجيل الدخول بحساب المعلم أولاً لعرض طلبات الحجز ومحفظة الأرباح.");
    rebuild();
    co_return;
  }
  loading_ = true;
  error_.clear();
  rebuild();
  auto loaded = co_await cloud_attempt::run(lcBookingScreens(), loadWallet(uid),
                                            QStringLiteral("TeacherBookingsAndWalletPage loadAll"));
  if (!self) co_return;
  loading_ = false;
  if (loaded) {
    WalletLoad &w = *loaded.value;
    bookings_ = std::move(w.bookings);
    payouts_ = std::move(w.payouts);
    payoutMethod_ = w.account.method.isEmpty() ? QStringLiteral("vodafone_cash") : w.account.method;
    payoutAccount_ = w.account.account;
    minPayout_ = w.minPayout;
    isAdmin_ = w.admin;
  } else {
    error_ = QStringLiteral(u"تعذر تحميل طلبات الحجز حالياً: ") + loaded.failure;
  }
  treasury_->setVisible(isAdmin_);
  rebuild();
}

QCoro::Task<> TeacherBookingsAndWalletPage::promptAdminTreasury() {
  const QPointer<TeacherBookingsAndWalletPage> self(this);
  if (!isAdmin_) co_return;
  // Confirmed bookings and settled payouts show here once the treasury closes.
  const bool opened = co_await admin_treasury_entry::openAfterSecondCode(this);
  if (self && opened) co_await self->loadAll();
}

void TeacherBookingsAndWalletPage::openPayoutAccountSheet() {
  const QString uid = teacherUid();
  if (uid.isEmpty()) return;
  runDetached([](QPointer<TeacherBookingsAndWalletPage> self, QString uid) -> QCoro::Task<> {
    const std::optional<PayoutAccount> saved =
        co_await payout_account_sheet::edit(self, uid, {self->payoutMethod_, self->payoutAccount_});
    if (!self || !saved) co_return;
    self->payoutMethod_ = saved->method;
    self->payoutAccount_ = saved->account;
    self->rebuild();
    SnackBar::show(QStringLiteral(u"تم حفظ حساب استلام أرباحك بنجاح."), SnackBarKind::success);
  }(this, uid));
}

QCoro::Task<> TeacherBookingsAndWalletPage::requestPayout() {
  const QPointer<TeacherBookingsAndWalletPage> self(this);
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile || payoutBusy_) co_return;
  if (payoutAccount_.isEmpty()) {
    openPayoutAccountSheet();
    co_return;
  }
  const int available = TeacherBookingService::walletOf(bookings_).available;
  if (available < minPayout_) {
    SnackBar::show(QStringLiteral(u"الحد الأدنى لطلب السحب هو ") + QString::number(minPayout_) +
                   QStringLiteral(u" ج.م (رصيدك المتاح حالياً: ") + QString::number(available) +
                   QStringLiteral(u" ج.م)."));
    co_return;
  }
  QStringList refs;
  for (const BookingRequest &b : PayoutService::availableBookings(bookings_)) refs << b.ref;
  PayoutService::Requester requester{
      profile->uid, profile->displayName,
      !profile->whatsapp.trimmed().isEmpty() ? profile->whatsapp.trimmed() : profile->phone.trimmed(), payoutMethod_,
      payoutAccount_};
  payoutBusy_ = true;
  rebuild();
  auto requested =
      co_await cloud_attempt::run(lcBookingScreens(), PayoutService::requestPayout(requester, refs, minPayout_),
                                  QStringLiteral("TeacherBookingsAndWalletPage requestPayout"));
  if (!self) co_return;
  payoutBusy_ = false;
  if (!requested) {
    rebuild();
    SnackBar::show(QStringLiteral(u"تعذر إرسال طلب السحب: ") + requested.failure, SnackBarKind::error);
    co_return;
  }
  SnackBar::show(PayoutService::requestedSentence(*requested.value), SnackBarKind::success);
  co_await loadAll();
}

void TeacherBookingsAndWalletPage::setStatusFilter(const QString &key) {
  statusFilter_ = key;
  rebuild();
}

void TeacherBookingsAndWalletPage::rebuild() {
  refresh_->setEnabled(!loading_);
  clearLayout(body_);
  if (loading_) {
    auto *busy = new QProgressBar(this);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    body_->addWidget(busy);
    body_->addStretch(1);
    return;
  }
  if (!error_.isEmpty()) {
    auto *message = readingSideLabel(error_, this);
    message->setObjectName(QStringLiteral("teacherBookingsError"));
    body_->addWidget(message);
    auto *retry = new QPushButton(QStringLiteral(u"إعادة المحاولة"), this);
    retry->setObjectName(QStringLiteral("teacherBookingsRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(loadAll()); });
    body_->addWidget(retry, 0, Qt::AlignHCenter);
    body_->addStretch(1);
    return;
  }
  body_->addWidget(walletCard());
  const TeacherBookingService::Wallet w = TeacherBookingService::walletOf(bookings_);
  const QList<std::pair<QString, QString>> filters = {
      {QStringLiteral("all"), QStringLiteral(u"الكل (") + QString::number(bookings_.size()) + QLatin1Char(')')},
      {booking_status::pending, QStringLiteral(u"جديدة (") + QString::number(w.pending) + QLatin1Char(')')},
      {booking_status::awaitingPayment,
       QStringLiteral(u"بانتظار الدفع (") + QString::number(w.awaitingPayment) + QLatin1Char(')')},
      {booking_status::paymentSubmitted,
       QStringLiteral(u"تحويل قيد المراجعة (") + QString::number(w.paymentSubmitted) + QLatin1Char(')')},
      {booking_status::approved, QStringLiteral(u"مفعّلة (") + QString::number(w.approved) + QLatin1Char(')')},
      {booking_status::declined, QStringLiteral(u"معتذر عنها")}};
  QStringList labels;
  int selected = 0;
  for (int i = 0; i < filters.size(); ++i) {
    labels << filters[i].second;
    if (filters[i].first == statusFilter_) selected = i;
  }
  auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, this);
  chips->setObjectName(QStringLiteral("teacherBookingsFilters"));
  chips->setSelected({selected});
  connect(chips, &ChoiceChips::selectionChanged, this, [this, filters](const QList<int> &picked) {
    const QString key = picked.isEmpty() ? QStringLiteral("all") : filters.value(picked.front()).first;
    QMetaObject::invokeMethod(
        this, [this, key] { setStatusFilter(key); }, Qt::QueuedConnection);
  });
  body_->addWidget(chips);
  int listed = 0;
  for (const BookingRequest &b : bookings_) {
    // The filter compares the status as stored; a missing one is "pending".
    if (statusFilter_ != QLatin1String("all") && b.status != statusFilter_) continue;
    body_->addWidget(requestCard(b));
    ++listed;
  }
  if (listed == 0) {
    auto *empty = new CardFrame(this);
    (new QVBoxLayout(empty))
        ->addWidget(textLabel(QStringLiteral(u"لا توجد طلبات حجز في هذا التصنيف حالياً"), TextRole::body, empty));
    empty->setObjectName(QStringLiteral("teacherBookingsEmpty"));
    body_->addWidget(empty);
  }
  if (!payouts_.isEmpty()) body_->addWidget(payoutHistory());
  body_->addStretch(1);
}

QWidget *TeacherBookingsAndWalletPage::walletCard() {
  const TeacherBookingService::Wallet w = TeacherBookingService::walletOf(bookings_);
  auto *card = new CardFrame(this);
  card->setObjectName(QStringLiteral("teacherWalletCard"));
  auto *column = new QVBoxLayout(card);
  column->addWidget(textLabel(QStringLiteral(u"سجل حجوزات الحصص الحية ومستحقات التدريس"), TextRole::title, card));
  auto *figures = new QHBoxLayout;
  const auto figure = [&](const QString &name, const QString &label, int value, QRgb color) {
    auto *box = new QVBoxLayout;
    box->addWidget(captionLabel(label, card));
    auto *shown = textLabel(booking_request::egpText(value), TextRole::headline, card);
    shown->setObjectName(name);
    const QColor tone(color);
    setAccentText(shown, tone);
    box->addWidget(shown);
    figures->addLayout(box, 1);
  };
  figure(QStringLiteral("walletAvailable"), QStringLiteral(u"متاح للسحب"), w.available, ThemeAccents::emerald);
  figure(QStringLiteral("walletUnderCollection"), QStringLiteral(u"تحت التحصيل"), w.underCollection,
         ThemeAccents::skyBlue);
  figure(QStringLiteral("walletTransferred"), QStringLiteral(u"تم تحويله لك"), w.transferred, ThemeAccents::violet);
  column->addLayout(figures);
  column->addWidget(captionLabel(QStringLiteral(u"الحجوزات المفعّلة: ") + QString::number(w.approved) +
                                     QStringLiteral(u" • رسوم خدمة المنصة (14%): ") +
                                     booking_request::egpText(w.platformFees) +
                                     QStringLiteral(u" • الحد الأدنى للسحب: ") + booking_request::egpText(minPayout_),
                                 card, true));
  auto *buttons = new QHBoxLayout;
  auto *request = new QPushButton(
      payoutBusy_ ? QStringLiteral(u"جارٍ التسجيل...")
                  : QStringLiteral(u"طلب سحب (") + booking_request::egpText(w.available) + QLatin1Char(')'),
      card);
  request->setObjectName(QStringLiteral("walletRequestPayout"));
  request->setMinimumHeight(38);
  request->setEnabled(!payoutBusy_ && w.available >= 1);
  applyAccentLook(request, QColor(ThemeAccents::emerald), AccentLook::filled);
  connect(request, &QPushButton::clicked, this, [this] { runDetached(requestPayout()); });
  auto *accountButton = new QPushButton(
      payoutAccount_.isEmpty() ? QStringLiteral(u"حساب الاستلام") : QStringLiteral(u"تعديل الحساب"), card);
  accountButton->setObjectName(QStringLiteral("walletPayoutAccount"));
  accountButton->setMinimumHeight(38);
  applyAccentLook(accountButton, QColor(ThemeAccents::skyBlue), AccentLook::outlined);
  connect(accountButton, &QPushButton::clicked, this, [this] { openPayoutAccountSheet(); });
  buttons->addWidget(request, 1);
  buttons->addWidget(accountButton, 1);
  column->addLayout(buttons);
  if (!payoutAccount_.isEmpty()) {
    column->addWidget(captionLabel(QStringLiteral(u"حساب الاستلام المسجّل (") +
                                       (payoutMethod_ == QLatin1String("instapay") ? QStringLiteral(u"إنستاباي")
                                                                                   : QStringLiteral(u"فودافون كاش")) +
                                       QStringLiteral("): ") + payoutAccount_,
                                   card, true));
  }
  return card;
}

QWidget *TeacherBookingsAndWalletPage::payoutHistory() {
  auto *card = new CardFrame(this);
  card->setObjectName(QStringLiteral("walletPayoutHistory"));
  auto *column = new QVBoxLayout(card);
  column->addWidget(textLabel(QStringLiteral(u"سجل طلبات سحب أرباحك"), TextRole::subtitle, card));
  for (const PayoutRequest &p : payouts_.mid(0, 6)) {
    const bool paid = p.status == payout_status::paid;
    auto *row = new QHBoxLayout;
    auto *lines = new QVBoxLayout;
    lines->addWidget(readingSideLabel(p.ref + QStringLiteral(" • ") + booking_request::egpText(p.amountEgp), card));
    lines->addWidget(captionLabel(
        (p.payoutMethod == QLatin1String("instapay") ? QStringLiteral(u"إنستاباي") : QStringLiteral(u"فودافون كاش")) +
            QStringLiteral(": ") + p.payoutAccount,
        card));
    if (paid && !p.adminTransferRef.isEmpty())
      lines->addWidget(captionLabel(QStringLiteral(u"رقم التحويل: ") + p.adminTransferRef, card));
    row->addLayout(lines, 1);
    row->addWidget(new StatusChip(paid ? QStringLiteral(u"تم التحويل") : QStringLiteral(u"قيد التسوية"),
                                  QColor(paid ? ThemeAccents::emerald : ThemeAccents::amber), card),
                   0, Qt::AlignTop);
    column->addLayout(row);
  }
  return card;
}

QWidget *TeacherBookingsAndWalletPage::requestCard(const BookingRequest &b) {
  const QString status = b.status;
  const StatusLook look = lookOf(status);
  const QString ref = b.ref;
  auto *card = new CardFrame(this);
  card->setObjectName(QStringLiteral("teacherBookingCard"));
  card->setProperty("ref", ref);
  card->setBorder(status == booking_status::pending
                      ? CardFrame::fixed(QColor(look.color), 0.45)
                      : CardFrame::ColorRole([](const ThemeColors &c) { return c.cardBorder; }),
                  status == booking_status::pending ? 1.4 : 1);
  auto *column = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  auto *names = new QVBoxLayout;
  const QString student = b.studentName;
  // An English name too starts on the reading side, away from the badge.
  names->addWidget(readingSideLabel(student.isEmpty() ? QStringLiteral(u"طالب") : student, card, TextRole::subtitle));
  QStringList sub;
  if (!b.grade.isEmpty()) sub << b.grade;
  if (!ref.isEmpty()) sub << ref;
  names->addWidget(captionLabel(sub.join(QStringLiteral(" • ")), card));
  head->addLayout(names, 1);
  auto *badge = new StatusChip(look.badge, QColor(look.color), card);
  badge->setObjectName(QStringLiteral("teacherBookingBadge"));
  head->addWidget(badge, 0, Qt::AlignTop);
  column->addLayout(head);
  if (!b.packageLabel.isEmpty()) column->addWidget(infoLine(QStringLiteral(u"الباقة"), b.packageLabel, card));
  if (!b.phone.isEmpty()) column->addWidget(infoLine(QStringLiteral(u"واتساب"), b.phone, card));
  if (!b.preferredSlot.isEmpty()) column->addWidget(infoLine(QStringLiteral(u"الموعد المفضل"), b.preferredSlot, card));
  if (!b.transferRef.isEmpty()) column->addWidget(infoLine(QStringLiteral(u"مرجع التحويل"), b.transferRef, card));
  const int base = b.basePriceEgp;
  if (base > 0) {
    auto *money =
        readingSideLabel(QStringLiteral(u"صافي أرباحك: ") + booking_request::egpText(base) +
                             QStringLiteral(u"  •  عمولة المنصة (14%): ") + booking_request::egpText(b.platformFeeEgp) +
                             QStringLiteral(u"  •  إجمالي الطالب: ") + booking_request::egpText(b.totalEgp),
                         card);
    setAccentText(money, QColor(ThemeAccents::emerald));
    column->addWidget(money);
  }
  const QPointer<TeacherBookingsAndWalletPage> self(this);
  const auto button = [card](const QString &name, const QString &label, QRgb accent, AccentLook kind) {
    auto *b = new QPushButton(label, card);
    b->setObjectName(name);
    b->setMinimumHeight(38);
    applyAccentLook(b, QColor(accent), kind);
    return b;
  };
  if (status == booking_status::pending) {
    auto *row = new QHBoxLayout;
    const bool busy = busy_.contains(ref);
    auto *acceptButton =
        button(QStringLiteral("teacherBookingAccept"),
               busy ? QStringLiteral(u"جارٍ الحفظ...") : QStringLiteral(u"موافقة على الموعد (طلب الدفع)"),
               ThemeAccents::emerald, AccentLook::filled);
    auto *declineButton = button(QStringLiteral("teacherBookingDecline"), QStringLiteral(u"اعتذار"),
                                 ThemeAccents::alertRed, AccentLook::outlined);
    acceptButton->setEnabled(!busy);
    declineButton->setEnabled(!busy);
    connect(acceptButton, &QPushButton::clicked, this, [self, b] {
      if (self) self->accept(b);
    });
    connect(declineButton, &QPushButton::clicked, this, [self, b] {
      if (self) self->decline(b);
    });
    row->addWidget(acceptButton, 2);
    row->addWidget(declineButton, 1);
    column->addLayout(row);
  } else if (status == booking_status::awaitingPayment) {
    auto *row = new QHBoxLayout;
    row->addWidget(captionLabel(QStringLiteral(u"بانتظار قيام الطالب بالتحويل لحساب المنصة..."), card), 1);
    auto *remind = button(QStringLiteral("teacherBookingRemind"), QStringLiteral(u"تذكير واتساب"),
                          ThemeAccents::emerald, AccentLook::outlined);
    connect(remind, &QPushButton::clicked, this, [self, b] {
      if (self)
        sayRefusal(booking_follow_ups::openForBooking(b, booking_follow_ups::paymentReminder(b, self->teacherName())));
    });
    row->addWidget(remind);
    column->addLayout(row);
  } else if (status == booking_status::paymentSubmitted) {
    auto *box = new CardFrame(card);
    box->setFill(CardFrame::fixed(QColor(ThemeAccents::violet), 0.08));
    (new QVBoxLayout(box))
        ->addWidget(readingSideLabel(
            QStringLiteral(
                u"أرسل الطالب إثبات التحويل — جاري تأكيده من خزينة المنصة لإصدار كود ST-xxxx وإضافة رصيدك تلقائياً."),
            box));
    column->addWidget(box);
  } else if (status == booking_status::approved && !b.issuedStudentCode.isEmpty()) {
    const QString code = b.issuedStudentCode;
    auto *row = new QHBoxLayout;
    auto *codeButton =
        button(QStringLiteral("teacherBookingCode"), QStringLiteral(u"كود الطالب: ") + code + QStringLiteral("  ⧉"),
               ThemeAccents::emerald, AccentLook::tinted);
    connect(codeButton, &QPushButton::clicked, this, [code] {
      Clipboard::setText(code);
      SnackBar::show(QStringLiteral(u"تم نسخ كود الطالب ") + code);
    });
    auto *whatsapp = button(QStringLiteral("teacherBookingWhatsApp"), QStringLiteral(u"واتساب"), ThemeAccents::emerald,
                            AccentLook::filled);
    connect(whatsapp, &QPushButton::clicked, this, [self, b, code] {
      if (self)
        sayRefusal(booking_follow_ups::openForBooking(
            b, booking_follow_ups::codeMessage(b, self->teacherName(), code, self->teacherSlug())));
    });
    row->addWidget(codeButton, 1);
    row->addWidget(whatsapp);
    column->addLayout(row);
    auto *group = button(QStringLiteral("teacherBookingAddToGroup"),
                         QStringLiteral(u"إضافة الطالب لمجموعاتي (الحضور والدرجات والكارت)"), ThemeAccents::navy,
                         AccentLook::outlined);
    connect(group, &QPushButton::clicked, this, [self, b, code] {
      if (self) self->addToGroup(b, code);
    });
    column->addWidget(group);
    const QString payout = b.payoutStatus;
    column->addWidget(captionLabel(
        payout == booking_payout::paid ? QStringLiteral(u"حالة التسوية: تم تحويل صافي أرباح هذا الحجز إليك")
        : payout == booking_payout::requested ? QStringLiteral(u"حالة التسوية: ضمن طلب سحب قيد التحويل")
                                              : QStringLiteral(u"حالة التسوية: مضاف إلى رصيدك المتاح للسحب"),
        card));
  }
  return card;
}

void TeacherBookingsAndWalletPage::accept(const BookingRequest &booking) {
  const QString uid = teacherUid();
  if (uid.isEmpty()) return;
  runDetached([](QPointer<TeacherBookingsAndWalletPage> self, QString uid, BookingRequest booking) -> QCoro::Task<> {
    const std::optional<AcceptAnswer> answer = co_await AcceptBookingDialog::ask(self, booking);
    if (!self || !answer) co_return;
    const QString ref = booking.ref;
    self->busy_.insert(ref);
    self->rebuild();
    QString failure;
    QString code;
    std::optional<booking_request::Amounts> amounts;
    try {
      if (answer->isFreeTrial) {
        code = co_await TeacherBookingService::grantFreeTrial(uid, booking, answer->confirmedSlot, answer->note);
      } else {
        amounts = co_await TeacherBookingService::acceptWithPrice(uid, booking, answer->confirmedSlot, answer->note,
                                                                  answer->basePriceEgp);
      }
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure = cloud_error_text::forCurrentFailure(lcBookingScreens(),
                                                    QStringLiteral("TeacherBookingsAndWalletPage accept"));
    }
    if (!self) co_return;
    self->busy_.remove(ref);
    if (!failure.isEmpty()) {
      self->rebuild();
      SnackBar::show(QStringLiteral(u"تعذر تأكيد الموعد حالياً: ") + failure, SnackBarKind::error);
      co_return;
    }
    co_await self->loadAll();
    if (!self) co_return;
    if (answer->isFreeTrial) {
      SnackBar::show(QStringLiteral(u"تم تأكيد الحصة التجريبية المجانية وإصدار الكود ") + code + QStringLiteral("!"),
                     SnackBarKind::success);
      co_return;
    }
    BookingRequest copy = booking;
    copy.basePriceEgp = amounts->basePriceEgp;
    copy.platformFeeEgp = amounts->platformFeeEgp;
    copy.totalEgp = amounts->totalEgp;
    const bool remind = co_await booking_answer_dialogs::paymentRequested(self, booking.studentName);
    if (self && remind)
      sayRefusal(
          booking_follow_ups::openForBooking(copy, booking_follow_ups::paymentReminder(copy, self->teacherName())));
  }(this, uid, booking));
}

void TeacherBookingsAndWalletPage::decline(const BookingRequest &booking) {
  const QString uid = teacherUid();
  if (uid.isEmpty()) return;
  runDetached([](QPointer<TeacherBookingsAndWalletPage> self, QString uid, BookingRequest booking) -> QCoro::Task<> {
    const std::optional<QString> reason = co_await booking_answer_dialogs::askDeclineReason(self);
    if (!self || !reason) co_return;
    const QString ref = booking.ref;
    self->busy_.insert(ref);
    self->rebuild();
    QString failure;
    try {
      co_await TeacherBookingService::decline(uid, booking, *reason);
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure = cloud_error_text::forCurrentFailure(lcBookingScreens(),
                                                    QStringLiteral("TeacherBookingsAndWalletPage decline"));
    }
    if (!self) co_return;
    self->busy_.remove(ref);
    if (!failure.isEmpty()) {
      self->rebuild();
      SnackBar::show(QStringLiteral(u"تعذر تحديث الطلب: ") + failure, SnackBarKind::error);
      co_return;
    }
    SnackBar::show(QStringLiteral(u"تم الاعتذار عن الموعد وإبلاغ الطالب بالسبب — ولم تُخصم أي رسوم."));
    co_await self->loadAll();
  }(this, uid, booking));
}

void TeacherBookingsAndWalletPage::addToGroup(const BookingRequest &booking, const QString &code) {
  runDetached([](QPointer<TeacherBookingsAndWalletPage> self, BookingRequest booking, QString code) -> QCoro::Task<> {
    const QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
    if (!self) co_return;
    const QString student = booking.studentName.isEmpty() ? QStringLiteral(u"طالب جديد") : booking.studentName;
    const std::optional<GroupChoice> choice = co_await group_enrolment_dialog::ask(
        self, groups, student, code, booking_follow_ups::suggestedGroupName(booking));
    if (!self || !choice) co_return;
    const booking_follow_ups::Enrolment result =
        co_await booking_follow_ups::enrolApproved(booking, code, choice->groupId, choice->newGroupName);
    if (!self) co_return;
    if (!result.alreadyIn.isEmpty()) {
      SnackBar::show(QStringLiteral(u"الطالب مسجّل بالفعل في ") + result.alreadyIn + QStringLiteral(u" بالكود ") + code +
                     QStringLiteral("."));
      co_return;
    }
    SnackBar::show(QStringLiteral(u"تمت إضافة ") + student + QStringLiteral(" (") + code +
                       QStringLiteral(u") إلى مجموعاتك بنجاح!"),
                   SnackBarKind::success);
  }(this, booking, code));
}

#include "moc_teacher_bookings_page.cpp"
