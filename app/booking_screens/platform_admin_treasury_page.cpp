/*
 * Shows administrators the platform's money: summary figures, student transfers awaiting
 * confirmation, teacher payout requests, and the settings for the platform's own receiving
 * accounts. One load fills the settings form and the two lists the page keeps; rebuild then
 * redraws the summary and both list tabs from those members, so the cards hold no state of their
 * own. Card buttons start detached coroutines that mark their item busy, call the treasury or
 * payout service and, on success, load everything again. The page can be destroyed at any
 * suspension, so these coroutines hold a QPointer to it and check it after each wait before
 * touching a member.
 */
#include "booking_screens/platform_admin_treasury_page.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "booking/booking_request.h"
#include "booking/booking_fields.h"
#include "booking/booking_request_record.h"
#include "booking/payout_request.h"
#include "booking/payout_service.h"
#include "booking/platform_payment_settings.h"
#include "booking/treasury_service.h"
#include "booking_screens/booking_photo_viewer.h"
#include "booking_screens/booking_picture_tile.h"
#include "platform/cloud/cloud_attempt.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/number_field.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_groups/student_portal_link.h"
#include "booking_screens/booking_screens_log.h"

namespace {
// Adds a scrolling tab and hands back the layout inside it rather than the tab, because the layout
// is what rebuild empties and refills. The scroll area, the content widget and the layout belong
// to the tab widget through their parents, so the caller keeps a plain pointer and must not delete
// it.
QVBoxLayout *scrolledColumn(QTabWidget *tabs, const QString &title) {
  auto *scroll = new QScrollArea(tabs);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *content = new QWidget(scroll);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(12, 12, 12, 12);
  scroll->setWidget(content);
  tabs->addTab(scroll, title);
  return column;
}

QLabel *centredNote(const QString &text, QWidget *parent) {
  auto *label = textLabel(text, TextRole::body, parent, true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The name becomes the widget's object name, not visible text. An icon is optional: with the
// default empty string the button carries its label alone.
QPushButton *accentButton(const QString &name, const QString &label, QRgb accent, AccentLook look, QWidget *parent,
                          const QString &icon = {}) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setMinimumHeight(38);
  applyAccentLook(button, QColor(accent), look, icon);
  return button;
}

// Puts a caption and a line edit one below the other at the end of the column and returns the edit
// for the caller to keep. Setting leftToRight matters for phone numbers, payment addresses and
// codes: the page runs right to left, and the field would otherwise inherit that direction.
QLineEdit *labelledField(QVBoxLayout *column, const QString &label, const QString &name, QWidget *parent,
                         bool leftToRight) {
  column->addWidget(textLabel(label, TextRole::label, parent));
  auto *field = new QLineEdit(parent);
  field->setObjectName(name);
  if (leftToRight) field->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(field);
  return field;
}
}  // namespace

// Builds the whole frame before any data exists. The order matters: rebuild uses the refresh
// action, the summary layout, both list layouts and the tab widget, and loadTreasuryData writes
// into the fields that settingsTab creates, so all of these must be in place before the last two
// calls.
PlatformAdminTreasuryPage::PlatformAdminTreasuryPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("platformAdminTreasuryPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *bar = new PageAppBar(QStringLiteral(u"خزينة المنصة وإدارة التحويلات"), this);
  refresh_ = bar->addIconAction(QStringLiteral("refresh"), QStringLiteral(u"تحديث"), QStringLiteral("treasuryRefresh"));
  connect(refresh_, &QToolButton::clicked, this, [this] { runDetached(loadTreasuryData()); });
  outer->addWidget(bar);
  auto *summaryHost = new QWidget(this);
  summary_ = new QVBoxLayout(summaryHost);
  summary_->setContentsMargins(16, 12, 16, 0);
  outer->addWidget(summaryHost);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("treasuryTabs"));
  // These two tabs start without a title because rebuild writes one with the current count. It
  // addresses them by position, 0 for transfers and 1 for payouts, so a tab inserted before them
  // or a swapped order would put the counts on the wrong tabs.
  transfers_ = scrolledColumn(tabs_, QString());
  payoutList_ = scrolledColumn(tabs_, QString());
  auto *settingsScroll = new QScrollArea(tabs_);
  settingsScroll->setWidgetResizable(true);
  settingsScroll->setFrameShape(QFrame::NoFrame);
  // The settings tab is built once and is not part of rebuild, so its fields survive each redraw
  // of the lists and the member pointers to them stay valid for the life of the page.
  settingsScroll->setWidget(settingsTab());
  tabs_->addTab(settingsScroll, QStringLiteral(u"حسابات المنصة"));
  outer->addWidget(tabs_, 1);
  rebuild();
  // A QCoro task runs at once up to its first suspension, so the loading state is already drawn
  // when the constructor returns, and only the remainder waits for the event loop.
  runDetached(loadTreasuryData());
}

// Names a booking in the set of busy items. The teacher's id is part of the key so that equal
// references under two teachers stay apart: teacher "t7" with reference "12" gives "t7/12".
QString PlatformAdminTreasuryPage::bookingKey(const BookingRequest &booking) {
  return booking.teacherUid + QLatin1Char('/') + booking.ref;
}
// Payouts share the busy set with bookings, and the prefix keeps the two kinds from colliding:
// teacher "t7" with reference "12" gives "po/t7/12" here and "t7/12" for a booking. Without it,
// settling a payout could grey out a transfer card.
QString PlatformAdminTreasuryPage::payoutKey(const PayoutRequest &payout) {
  return QStringLiteral("po/") + payout.teacherUid + QLatin1Char('/') + payout.ref;
}

// Fetches settings, bookings and payouts in one step, then the state of the second code in
// another. A failure of the first step leaves the lists and the form as they were and ends the
// load before the code is read; a failure of the second affects just the line under the code's
// field. It is started by the constructor, the refresh action and each confirmation, rejection or
// settlement that succeeds.
QCoro::Task<> PlatformAdminTreasuryPage::loadTreasuryData() {
  const QPointer<PlatformAdminTreasuryPage> self(this);
  // Set before rebuild so that the first redraw already shows the progress bar, hides the tabs and
  // disables refresh. It has to be cleared on both the failing and the succeeding path before the
  // next rebuild, or the page would stay on the progress bar.
  loading_ = true;
  rebuild();
  auto loaded = co_await cloud_attempt::run(lcBookingScreens(), TreasuryService::load(),
                                            QStringLiteral("PlatformAdminTreasuryPage loadTreasuryData"));
  if (!self) co_return;
  loading_ = false;
  if (!loaded) {
    rebuild();
    SnackBar::show(QStringLiteral(u"تعذر تحميل بيانات الخزينة: ") + loaded.failure, SnackBarKind::error);
    co_return;
  }
  // A reference into the loaded result, which lives in the coroutine's frame. The moves further
  // down take the bookings and payouts out of that same result but leave the settings and the list
  // of skipped teachers untouched, so both can still be read.
  const platform_payment_settings::Settings &s = loaded.value->settings;
  vodafone_->setText(s.vodafoneCashNumber);
  instapay_->setText(s.instapayAddress);
  holder_->setText(platform_payment_settings::holderNameForSettings(s));
  minPayout_->edit()->setText(QString::number(s.minPayoutEgp));
  bookings_ = std::move(loaded.value->bookings);
  payouts_ = std::move(loaded.value->payouts);
  rebuild();
  // A partial load counts as a success: what did arrive is drawn first, and the message then says
  // for how many teachers bookings or payout requests are absent. With two entries in the list,
  // the text names 2.
  if (!loaded.value->teachersLeftOut.isEmpty()) {
    SnackBar::show(QStringLiteral(u"تعذر تحميل حجوزات أو طلبات سحب %1 من المعلمين؛ أعد التحميل لاحقاً.")
                       .arg(loaded.value->teachersLeftOut.size()),
                   SnackBarKind::error);
  }
  auto pin = co_await cloud_attempt::run(lcBookingScreens(), platform_payment_settings::loadExpectedPin(),
                                         QStringLiteral("PlatformAdminTreasuryPage loadTreasuryData"));
  if (!self) co_return;
  // Three outcomes are folded into one optional: a failed read gives no value, an empty code gives
  // false and a non-empty one gives true. Just this yes or no is passed on, so the code itself
  // does not reach a widget.
  showPinState(pin ? std::optional<bool>(!pin.value->isEmpty()) : std::nullopt);
}

// Keeps the state and words it under the code's field. No value means the state could not be read,
// which is told apart from false, meaning that no code has been set; merging the two would report
// a failed read as a missing code.
void PlatformAdminTreasuryPage::showPinState(std::optional<bool> set) {
  pinSet_ = set;
  if (!set) {
    pinState_->setText(QStringLiteral(u"تعذر قراءة حالة رمز التحقق الثاني حالياً."));
    setAccentText(pinState_, QColor(ThemeAccents::alertRed));
  } else if (*set) {
    pinState_->setText(QStringLiteral(u"✔ رمز التحقق الثاني مضبوط — اكتب رمزاً جديداً لتغييره."));
    setAccentText(pinState_, QColor(ThemeAccents::emerald));
  } else {
    pinState_->setText(
        QStringLiteral(u"لم يُضبط رمز تحقق ثانٍ بعد — تفتح الخزينة لأي حساب أدمن دون رمز؛ اكتب رمزاً لضبطه."));
    setAccentText(pinState_, QColor(ThemeAccents::amber));
  }
}

// Builds one figure of the summary card. The value arrives as finished text, so amounts and plain
// counts go through the same path, and a colour of 0 means none rather than black.
QWidget *PlatformAdminTreasuryPage::kpi(const QString &label, const QString &value, QRgb color, QWidget *parent) {
  auto *box = new QWidget(parent);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(captionLabel(label, box));
  // Under its caption on the reading side: a figure alone would stand at the box's far end.
  QLabel *shown = readingSideLabel(value, box, TextRole::headline);
  // No colour: the main text colour of the theme, which reads on either card.
  if (color != 0) {
    const QColor tone(color);
    setAccentText(shown, tone);
  }
  column->addWidget(shown);
  return box;
}

// Redraws everything that depends on the loaded lists, the loading flag or the busy set; whoever
// changes one of these calls it afterwards. Old cards are cleared and new ones made, so a pointer
// to a card or its buttons must not be kept across a call.
void PlatformAdminTreasuryPage::rebuild() {
  refresh_->setEnabled(!loading_);
  clearLayout(summary_);
  clearLayout(transfers_);
  clearLayout(payoutList_);
  const QList<BookingRequest> waiting = TreasuryService::waitingTransfers(bookings_);
  const TreasuryService::Totals totals = TreasuryService::totalsOf(bookings_, payouts_);
  tabs_->setTabText(0, QStringLiteral(u"تحويلات الطلاب (") + QString::number(waiting.size()) + QLatin1Char(')'));
  tabs_->setTabText(1, QStringLiteral(u"سحب المعلمين (") + QString::number(totals.pendingPayouts) + QLatin1Char(')'));
  // Hiding the whole tab widget also hides the settings form during a load, so its fields are not
  // on screen while the loaded values are written into them.
  tabs_->setVisible(!loading_);
  if (loading_) {
    auto *busy = new QProgressBar(this);
    // An equal minimum and maximum of 0 turns a Qt progress bar into a moving busy indicator,
    // which suits a load whose length is unknown.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    summary_->addWidget(busy);
    // Leaves after the lists were emptied and before cards are made, so no confirm, reject or
    // settle button exists while a load is running.
    return;
  }
  auto *card = new CardFrame(this);
  card->setObjectName(QStringLiteral("treasurySummary"));
  auto *row = new QHBoxLayout(card);
  row->addWidget(kpi(QStringLiteral(u"إجمالي التحصيل"), booking_request::egpText(totals.collected), 0, card), 1);
  // The 14% is part of the caption's text alone. The amount comes from the totals, so a different
  // rate would need this wording changed separately.
  row->addWidget(kpi(QStringLiteral(u"صافي أرباح المنصة (14%)"), booking_request::egpText(totals.platformEarnings),
                     ThemeAccents::mint, card),
                 1);
  row->addWidget(
      kpi(QStringLiteral(u"بانتظار التأكيد"), QString::number(totals.waitingTransfers), ThemeAccents::amber, card), 1);
  summary_->addWidget(card);
  if (waiting.isEmpty())
    transfers_->addWidget(centredNote(QStringLiteral(u"لا توجد تحويلات طلاب بانتظار المراجعة حالياً"), this));
  for (const BookingRequest &b : waiting) transfers_->addWidget(transferCard(b, this));
  // The stretch takes up the spare height, so a few cards stay together at the top instead of
  // spreading over the tab. The payout column below does the same.
  transfers_->addStretch(1);
  if (payouts_.isEmpty())
    payoutList_->addWidget(centredNote(QStringLiteral(u"لا توجد طلبات سحب أرباح من المعلمين حالياً"), this));
  // Lists the payouts whatever their status, paid ones included, and payoutCard tells them apart.
  // The number in the tab's title comes from the totals instead, so it can be lower than the
  // number of cards.
  for (const PayoutRequest &p : payouts_) payoutList_->addWidget(payoutCard(p, this));
  payoutList_->addStretch(1);
}

// Draws one waiting transfer with what an administrator compares against the money received:
// amount, method, sender, reference and receipt. The three amounts are printed as the booking
// carries them and are not added up here; a booking of 114 with 100 for the teacher and 14 for the
// platform shows just those numbers.
QWidget *PlatformAdminTreasuryPage::transferCard(const BookingRequest &b, QWidget *parent) {
  auto *card = new CardFrame(parent);
  card->setObjectName(QStringLiteral("treasuryTransferCard"));
  card->setProperty("ref", b.ref);
  auto *column = new QVBoxLayout(card);
  auto *heading = readingSideLabel(bidi::rightToLeftLine(b.studentName + QStringLiteral(" → ") + b.teacherName +
                                                         QStringLiteral(" (") + b.ref + QLatin1Char(')')),
                                   card);
  setTextRole(heading, TextRole::subtitle);
  column->addWidget(heading);
  column->addWidget(readingSideLabel(QStringLiteral(u"المبلغ المحوّل: ") + QString::number(b.totalEgp) +
                                         QStringLiteral(u" ج.م (للمعلم ") + QString::number(b.basePriceEgp) +
                                         QStringLiteral(u" + للمنصة ") + QString::number(b.platformFeeEgp) +
                                         QLatin1Char(')'),
                                     card));
  // Instapay is the one method matched by name; any other value, an empty one included, is shown
  // as Vodafone Cash. A third method would need its own case here and in payoutCard.
  column->addWidget(readingSideLabel(
      QStringLiteral(u"الوسيلة: ") +
          (b.paymentMethod == QLatin1String("instapay") ? QStringLiteral(u"إنستاباي") : QStringLiteral(u"فودافون كاش")),
      card));
  column->addWidget(readingSideLabel(QStringLiteral(u"المحوَّل منه: ") + b.senderPhoneOrIpa, card));
  column->addWidget(readingSideLabel(QStringLiteral(u"الرقم المرجعي: ") + b.transferRef, card));
  if (!b.transferReceiptUrl.isEmpty()) {
    // The picture comes from the receipt's stored path, which the store opens to administrators,
    // not from the address the request carries.
    auto *receipt = new BookingPictureTile({}, QSize(0, 120), card, [b] { return TreasuryService::receiptAddress(b); });
    receipt->setObjectName(QStringLiteral("treasuryReceipt"));
    receipt->setOverlayText(QStringLiteral(u"اضغط لتكبير صورة الإيصال"));
    // The picture is read from the tile when it is clicked, not when the card is built, so the
    // viewer gets whatever the tile holds by then. The tile is the sender of the signal, so the
    // captured pointer is valid whenever this runs.
    connect(receipt, &BookingPictureTile::clicked, this, [this, receipt] {
      BookingPhotoViewer::open(this, receipt->picture(), QStringLiteral(u"صورة إيصال التحويل"));
    });
    column->addWidget(receipt);
  }
  // Busy is looked up anew for each card, which is why the actions call rebuild after changing the
  // set. A busy card keeps its place but has both buttons disabled, so a second click cannot start
  // another confirmation or rejection of the same booking.
  const bool busy = busy_.contains(bookingKey(b));
  auto *row = new QHBoxLayout;
  auto *confirm = accentButton(QStringLiteral("treasuryConfirm"),
                               busy ? QStringLiteral(u"جارٍ التفعيل...") : QStringLiteral(u"✔ تأكيد الاستلام وإصدار ST"),
                               ThemeAccents::emerald, AccentLook::filled, card);
  auto *reject = accentButton(QStringLiteral("treasuryReject"), QStringLiteral(u"رفض"), ThemeAccents::alertRed,
                              AccentLook::outlined, card);
  confirm->setEnabled(!busy);
  reject->setEnabled(!busy);
  const QPointer<PlatformAdminTreasuryPage> self(this);
  // The booking is captured by value: the card outlives the loop in rebuild that passed the
  // reference in, and a later load replaces the list it came from.
  connect(confirm, &QPushButton::clicked, this, [self, b] {
    if (self) self->confirmPaymentAndIssueCode(b);
  });
  connect(reject, &QPushButton::clicked, this, [self, b] {
    if (self) self->rejectTransfer(b);
  });
  row->addWidget(confirm, 3);
  row->addWidget(reject, 2);
  column->addLayout(row);
  return card;
}

// Draws one payout request. Its status decides the border, the chip and whether there is a settle
// button at all: a paid request keeps its account line and copy button but offers no further
// action.
QWidget *PlatformAdminTreasuryPage::payoutCard(const PayoutRequest &p, QWidget *parent) {
  const bool paid = p.status == payout_status::paid;
  auto *card = new CardFrame(parent);
  card->setObjectName(QStringLiteral("treasuryPayoutCard"));
  card->setProperty("ref", p.ref);
  card->setBorder(CardFrame::fixed(QColor(paid ? ThemeAccents::emerald : ThemeAccents::amber)), 1.4);
  auto *column = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  head->addWidget(textLabel(bidi::rightToLeftLine(p.teacherName + QStringLiteral(" • ") + QString::number(p.amountEgp) +
                                                  QStringLiteral(u" ج.م")),
                            TextRole::subtitle, card),
                  1);
  head->addWidget(new StatusChip(paid ? QStringLiteral(u"تم التحويل") : QStringLiteral(u"قيد الانتظار"),
                                 QColor(paid ? ThemeAccents::emerald : ThemeAccents::amber), card));
  column->addLayout(head);
  auto *second = new QHBoxLayout;
  // Copied on its own so that the copy button captures just the text it needs and puts the bare
  // account on the clipboard, without the method and reference shown around it.
  const QString account = p.payoutAccount;
  second->addWidget(
      readingSideLabel(
          (p.payoutMethod == QLatin1String("instapay") ? QStringLiteral(u"إنستاباي") : QStringLiteral(u"فودافون كاش")) +
              QStringLiteral(": ") + account + QStringLiteral(" (") + p.ref + QLatin1Char(')'),
          card),
      1);
  auto *copy = new QToolButton(card);
  copy->setText(QStringLiteral("⧉"));
  copy->setToolTip(QStringLiteral(u"نسخ الحساب"));
  connect(copy, &QToolButton::clicked, this, [account] {
    Clipboard::setText(account);
    SnackBar::show(QStringLiteral(u"تم نسخ حساب المعلم"));
  });
  second->addWidget(copy);
  column->addLayout(second);
  if (!paid) {
    auto *settle = accentButton(QStringLiteral("treasurySettle"), QStringLiteral(u"✔ تأكيد تحويل الأرباح للمعلم"),
                                ThemeAccents::emerald, AccentLook::filled, card);
    settle->setEnabled(!busy_.contains(payoutKey(p)));
    const QPointer<PlatformAdminTreasuryPage> self(this);
    connect(settle, &QPushButton::clicked, this, [self, p] {
      if (self) self->markPayoutPaid(p);
    });
    column->addWidget(settle);
  }
  return card;
}

// Builds the form and sets the field members that loading and saving rely on, so it has to run
// before either. The values come later from loadTreasuryData; until then the fields show their
// initial contents or placeholders.
QWidget *PlatformAdminTreasuryPage::settingsTab() {
  auto *page = new QWidget(this);
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(textLabel(QStringLiteral(u"حسابات استلام اشتراكات الطلاب (تظهر تلقائياً للطالب عند الدفع)"),
                              TextRole::subtitle, page, true));
  holder_ =
      labelledField(column, QStringLiteral(u"اسم الحساب الظاهر للطلاب"), QStringLiteral("treasuryHolder"), page, false);
  vodafone_ = labelledField(column, QStringLiteral(u"رقم فودافون كاش الرسمي للمنصة"),
                            QStringLiteral("treasuryVodafone"), page, true);
  vodafone_->setPlaceholderText(QStringLiteral("010xxxxxxxx"));
  vodafone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  instapay_ = labelledField(column, QStringLiteral(u"عنوان إنستاباي الرسمي (InstaPay)"),
                            QStringLiteral("treasuryInstapay"), page, true);
  instapay_->setPlaceholderText(QStringLiteral("tarnavelo@instapay"));
  auto *pair = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  auto *right = new QVBoxLayout;
  left->addWidget(textLabel(QStringLiteral(u"الحد الأدنى لسحب المعلم (ج.م)"), TextRole::label, page));
  minPayout_ = new NumberField(platform_payment_settings::minPayoutName, platform_payment_settings::minPayoutRule,
                               QString::number(platform_payment_settings::defaultMinPayoutEgp), page);
  minPayout_->edit()->setObjectName(QStringLiteral("treasuryMinPayout"));
  minPayout_->edit()->setLayoutDirection(Qt::LeftToRight);
  left->addWidget(minPayout_);
  pin_ = labelledField(right, QStringLiteral(u"رمز دخول الأدمن (PIN)"), QStringLiteral("treasuryPin"), page, true);
  // Typed characters are masked, and a load does not fill this field. It therefore holds just what
  // was typed since the last successful save, and blank means that no new code was entered.
  pin_->setEchoMode(QLineEdit::Password);
  // Under the code's field: whether one is set, never the code itself.
  pinState_ = readingSideLabel(QString(), page);
  pinState_->setObjectName(QStringLiteral("treasuryPinState"));
  pinState_->setWordWrap(true);
  right->addWidget(pinState_);
  left->addStretch(1);
  pair->addLayout(left, 1);
  pair->addLayout(right, 1);
  column->addLayout(pair);
  save_ = accentButton(QStringLiteral("treasurySave"), QStringLiteral(u"حفظ إعدادات خزينة المنصة"), ThemeAccents::navy,
                       AccentLook::filled, page, QStringLiteral("save"));
  connect(save_, &QPushButton::clicked, this, [this] { runDetached(savePlatformConfig()); });
  column->addWidget(save_);
  column->addStretch(1);
  return page;
}

// Saves the form in three steps: check the minimum, copy the fields, then wait for the store. The
// button is disabled for the wait so that a second save cannot begin from it, and both outcomes
// restore it before any message is shown.
QCoro::Task<> PlatformAdminTreasuryPage::savePlatformConfig() {
  const QPointer<PlatformAdminTreasuryPage> self(this);
  // A minimum that is not one (negative, not a number, past what a request carries) is not
  // saved as the default in its place: the reason shows under the field.
  if (!minPayout_->take().refusal.isEmpty()) co_return;
  saving_ = true;
  save_->setEnabled(false);
  save_->setText(QStringLiteral(u"جارٍ الحفظ..."));
  // The texts are copied before the wait, so edits made during it do not alter what is being
  // saved. The code in this copy also decides afterwards whether the state line changes.
  const platform_payment_settings::Typed typed{vodafone_->text(), instapay_->text(), holder_->text(),
                                               minPayout_->edit()->text(), pin_->text()};
  // An empty string stands for success in the check after the wait. The error is turned into text
  // inside the handler, while the exception is still the current one, and the message is shown
  // later, once the page is known to exist.
  QString failure;
  try {
    co_await platform_payment_settings::save(typed);
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    failure = cloud_error_text::forCurrentFailure(lcBookingScreens(),
                                                  QStringLiteral("PlatformAdminTreasuryPage savePlatformConfig"));
  }
  if (!self) co_return;
  saving_ = false;
  save_->setEnabled(true);
  save_->setText(QStringLiteral(u"حفظ إعدادات خزينة المنصة"));
  if (!failure.isEmpty()) {
    SnackBar::show(QStringLiteral(u"تعذر الحفظ: ") + failure, SnackBarKind::error);
    co_return;
  }
  // A blank code, spaces included, leaves the state line as it was, since nothing was typed to
  // change it. The field is cleared on success alone; after a failure the typed code stays for
  // another try.
  if (!typed.pin.trimmed().isEmpty()) showPinState(true);
  pin_->clear();
  SnackBar::show(QStringLiteral(u"تم حفظ إعدادات حسابات المنصة — تظهر للطلاب فوراً عند الدفع!"), SnackBarKind::success);
}

// Confirms a transfer, reloads the page's data and then shows the issued code. The dialog comes
// last so that it opens over the refreshed lists, and the code is kept in the coroutine meanwhile.
void PlatformAdminTreasuryPage::confirmPaymentAndIssueCode(const BookingRequest &booking) {
  // The lambda captures nothing and takes the page and booking as parameters on purpose. The
  // closure is a temporary that is gone once this statement ends, while parameters taken by value
  // are copied into the coroutine's frame and last through its waits. Captures would dangle after
  // the first suspension. The rejection and the settlement below are built the same way.
  runDetached([](QPointer<PlatformAdminTreasuryPage> self, BookingRequest booking) -> QCoro::Task<> {
    const QString key = bookingKey(booking);
    self->busy_.insert(key);
    self->rebuild();
    auto issued = co_await cloud_attempt::run(lcBookingScreens(), TreasuryService::confirmPaymentAndIssueCode(booking),
                                              QStringLiteral("PlatformAdminTreasuryPage confirm"));
    if (!self) co_return;
    if (!issued) {
      self->busy_.remove(key);
      self->rebuild();
      SnackBar::show(QStringLiteral(u"تعذر تأكيد التحويل: ") + issued.failure, SnackBarKind::error);
      co_return;
    }
    co_await self->loadTreasuryData();
    if (!self) co_return;
    // The key stays in the set through the reload, so if the booking is still listed when the load
    // redraws, its buttons are disabled. Removing the key changes nothing on screen by itself,
    // hence the further rebuild.
    self->busy_.remove(key);
    self->rebuild();
    self->showCodeIssuedDialog(booking, issued.value->code);
  }(this, booking));
}

// Shows the new code and offers to copy it or send it to the student. It does not wait for an
// answer: the booking and code are captured by value in the handlers, which run after this
// function has returned.
void PlatformAdminTreasuryPage::showCodeIssuedDialog(const BookingRequest &b, const QString &code) {
  auto *dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("treasuryCodeDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"تم التأكيد وإصدار الكود (30 يوماً)"));
  auto *column = new QVBoxLayout(dialog);
  column->addWidget(textLabel(QStringLiteral(u"✔ تم التأكيد وإصدار الكود (30 يوماً)"), TextRole::title, dialog));
  column->addWidget(textLabel(
      bidi::rightToLeftLine(QStringLiteral(u"تم تفعيل اشتراك الطالب «") + b.studentName + QStringLiteral(u"» لدى ") +
                            b.teacherName + QStringLiteral(u" وإيداع صافي المعلم (") + QString::number(b.basePriceEgp) +
                            QStringLiteral(u" ج.م) في محفظته.")),
      TextRole::body, dialog, true));
  auto *shown = textLabel(code, TextRole::headline, dialog);
  shown->setObjectName(QStringLiteral("treasuryIssuedCode"));
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  shown->setAlignment(Qt::AlignCenter);
  setAccentText(shown, QColor(ThemeAccents::emerald));
  column->addWidget(shown);
  auto *copy = new QPushButton(QStringLiteral(u"⧉ نسخ الكود"), dialog);
  copy->setObjectName(QStringLiteral("treasuryCopyCode"));
  applyAccentLook(copy, QColor(ThemeAccents::emerald), AccentLook::text);
  connect(copy, &QPushButton::clicked, dialog, [code] {
    Clipboard::setText(code);
    SnackBar::show(QStringLiteral(u"تم نسخ الكود ") + code);
  });
  column->addWidget(copy, 0, Qt::AlignHCenter);
  auto *buttons = new QHBoxLayout;
  auto *close = new QPushButton(QStringLiteral(u"إغلاق"), dialog);
  connect(close, &QPushButton::clicked, dialog, &QDialog::close);
  auto *send = accentButton(QStringLiteral("treasurySendCode"), QStringLiteral(u"➤ إرسال الكود للطالب واتساب"),
                            ThemeAccents::emerald, AccentLook::filled, dialog);
  connect(send, &QPushButton::clicked, dialog, [dialog, b, code] {
    // Closing first is possible because Qt defers the deletion asked for by WA_DeleteOnClose to
    // the event loop. The handler and its captured booking and code therefore last until it
    // returns.
    dialog->close();
    const QString link = student_portal_link::link(b.teacherSlug, code);
    const QString message = QStringLiteral(u"أهلاً يا ") + b.studentName +
                            QStringLiteral(u"! تم تأكيد دفعك بنجاح في منصة Tarnavelo.\n") +
                            QStringLiteral(u"كود دخولك لتطبيق ") + b.teacherName + QStringLiteral(": ") + code +
                            QStringLiteral(u"\nافتح الرابط مباشرةً:\n") + link;
    // A number that cannot be read is not guessed at: the share screen lets the administrator
    // pick the chat, and says why.
    const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::studentNumber(b.phone);
    // A blank phone number brings no warning, since there is no mistyped number to report, but a
    // refusal still leads to the share screen below. A number that was entered and refused gets
    // both the warning and the share screen.
    if (!number.refusal.isEmpty() && !b.phone.trimmed().isEmpty())
      SnackBar::show(number.refusal, SnackBarKind::warning);
    // The order of the test matters: a refused number ends it before openChat is tried with its
    // digits. An accepted number goes to the chat, and the share screen opens just when that
    // attempt returns false.
    if (!number.refusal.isEmpty() || !WhatsAppLaunchHelper::openChat(message, number.digits))
      WhatsAppLaunchHelper::openShareText(message);
  });
  buttons->addWidget(close);
  buttons->addStretch(1);
  buttons->addWidget(send);
  column->addLayout(buttons);
  // Unlike exec, open returns immediately and runs no nested event loop, so the coroutine that
  // called this can finish while the dialog is on screen.
  dialog->open();
}

// Asks for a reason first and marks the booking busy only once one is given, so a cancelled dialog
// changes nothing. The reason is passed to the service with the booking.
void PlatformAdminTreasuryPage::rejectTransfer(const BookingRequest &booking) {
  runDetached([](QPointer<PlatformAdminTreasuryPage> self, BookingRequest booking) -> QCoro::Task<> {
    auto *dialog = new QDialog(self);
    dialog->setObjectName(QStringLiteral("treasuryRejectDialog"));
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setWindowTitle(QStringLiteral(u"إعادة مراجعة التحويل"));
    auto *column = new QVBoxLayout(dialog);
    column->addWidget(textLabel(QStringLiteral(u"حدد سبب إعادة الطلب لحالة «بانتظار الدفع» ليظهر بوضوح للطالب:"),
                                TextRole::body, dialog, true));
    const QStringList reasons = TreasuryService::rejectReasons();
    auto *chips = new ChoiceChips(reasons, ChoiceChips::Mode::single, dialog);
    chips->setSelected({0});
    // Keeps one reason chosen: clearing the selection puts the first chip back. If setSelected
    // signals in turn, the selection is no longer empty and the handler stops there.
    QObject::connect(chips, &ChoiceChips::selectionChanged, dialog, [chips](const QList<int> &picked) {
      if (picked.isEmpty()) chips->setSelected({0});
    });
    column->addWidget(chips);
    auto *custom = new QLineEdit(dialog);
    custom->setObjectName(QStringLiteral("treasuryRejectCustom"));
    custom->setPlaceholderText(QStringLiteral(u"أو اكتب سبباً مخصصاً"));
    column->addWidget(custom);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *send = accentButton(QStringLiteral("treasuryRejectSend"), QStringLiteral(u"إعادة للطالب"),
                              ThemeAccents::alertRed, AccentLook::filled, dialog);
    QObject::connect(send, &QPushButton::clicked, dialog, [dialog, chips, custom, reasons] {
      // A typed reason wins over the chips, and trimming decides whether there is one: " blurred "
      // sends "blurred", while three spaces count as empty and send the chosen chip's text. The
      // max turns an index of -1, meaning no selection, into the first reason.
      const QString own = custom->text().trimmed();
      DialogHelper::finish<QString>(dialog, own.isEmpty() ? reasons.value(std::max(0, chips->selectedIndex())) : own);
    });
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    column->addLayout(buttons);
    const std::optional<QString> reason = co_await DialogHelper::ask<QString>(dialog);
    // The page may have gone while the dialog was open, so it is checked before anything else. No
    // value means the dialog ended without an answer.
    if (!self || !reason) co_return;
    const QString key = bookingKey(booking);
    self->busy_.insert(key);
    self->rebuild();
    QString failure;
    try {
      co_await TreasuryService::rejectTransfer(booking, *reason);
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure =
          cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("PlatformAdminTreasuryPage reject"));
    }
    if (!self) co_return;
    // Released before the reload, unlike in the confirmation. The success path needs no rebuild of
    // its own because loadTreasuryData redraws as it starts, but the failing path has to redraw
    // itself to enable the buttons again.
    self->busy_.remove(key);
    if (!failure.isEmpty()) {
      self->rebuild();
      SnackBar::show(QStringLiteral(u"تعذر التحديث: ") + failure, SnackBarKind::error);
      co_return;
    }
    SnackBar::show(QStringLiteral(u"تمت إعادة الطلب لحالة «بانتظار الدفع» مع إرسال سبب المراجعة للطالب."));
    co_await self->loadTreasuryData();
  }(this, booking));
}

// Records that a teacher's payout was transferred, after a dialog repeating the name, amount and
// account to check. It follows the same course as the rejection: ask, mark busy, call the service,
// release, then reload on success.
void PlatformAdminTreasuryPage::markPayoutPaid(const PayoutRequest &payout) {
  runDetached([](QPointer<PlatformAdminTreasuryPage> self, PayoutRequest payout) -> QCoro::Task<> {
    auto *dialog = new QDialog(self);
    dialog->setObjectName(QStringLiteral("treasurySettleDialog"));
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setWindowTitle(QStringLiteral(u"تأكيد تحويل الأرباح للمعلم"));
    auto *column = new QVBoxLayout(dialog);
    column->addWidget(readingSideLabel(QStringLiteral(u"المعلم: ") + payout.teacherName, dialog));
    column->addWidget(readingSideLabel(
        QStringLiteral(u"المبلغ: ") + QString::number(payout.amountEgp) + QStringLiteral(u" ج.م"), dialog));
    column->addWidget(readingSideLabel(QStringLiteral(u"الحساب: ") + payout.payoutAccount, dialog));
    auto *reference = new QLineEdit(dialog);
    reference->setObjectName(QStringLiteral("treasurySettleRef"));
    reference->setLayoutDirection(Qt::LeftToRight);
    reference->setPlaceholderText(QStringLiteral(u"رقم عملية التحويل المرجعي (اختياري)"));
    column->addWidget(reference);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *confirm = accentButton(QStringLiteral("treasurySettleConfirm"), QStringLiteral(u"تأكيد التحويل"),
                                 ThemeAccents::emerald, AccentLook::filled, dialog);
    QObject::connect(confirm, &QPushButton::clicked, dialog,
                     [dialog, reference] { DialogHelper::finish<QString>(dialog, reference->text().trimmed()); });
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    // The optional separates two answers that both carry no reference: an empty string means
    // confirmed with the field left blank, which is allowed, and no value means cancelled. Testing
    // the text for emptiness instead would make the optional reference compulsory.
    const std::optional<QString> transferRef = co_await DialogHelper::ask<QString>(dialog);
    if (!self || !transferRef) co_return;
    const QString key = payoutKey(payout);
    self->busy_.insert(key);
    self->rebuild();
    auto settled = co_await cloud_attempt::run(lcBookingScreens(),
                                               PayoutService::settlePayout(payout.teacherUid, payout.ref, *transferRef),
                                               QStringLiteral("PlatformAdminTreasuryPage markPayoutPaid"));
    if (!self) co_return;
    self->busy_.remove(key);
    if (!settled) {
      self->rebuild();
      SnackBar::show(QStringLiteral(u"تعذر تحديث التسوية: ") + settled.failure, SnackBarKind::error);
      co_return;
    }
    SnackBar::show(QStringLiteral(u"تم تسجيل تسوية الطلب ") + payout.ref + QStringLiteral(u" بنجاح!"),
                   SnackBarKind::success);
    // The reload is what turns the card into a paid one, as the local payout list is not edited
    // here. It comes last, so nothing after it needs another check that the page still exists.
    co_await self->loadTreasuryData();
  }(this, payout));
}

#include "moc_platform_admin_treasury_page.cpp"
