#include "booking_screens/my_bookings_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/booking_progress.h"
#include "booking/booking_request.h"
#include "booking_screens/booking_stepper.h"
#include "platform/core/bidi_text.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

MyBookingsBar::MyBookingsBar(const QList<MyBooking> &bookings, bool refreshing, MyBookingsBarActions actions,
                             QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("myBookingsBar"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (bookings.isEmpty()) {
    auto *track = new QPushButton(QStringLiteral(u"لديك رقم حجز سابق (BK-xxxxxx)؟ تتبّعه من هنا"), this);
    track->setObjectName(QStringLiteral("myBookingsTrack"));
    setStyleRole(track, StyleRole::text);
    connect(track, &QPushButton::clicked, this, [this] {
      if (actions_.lookup) actions_.lookup();
    });
    outer->addWidget(track, 0, Qt::AlignLeading);  // where reading starts: the right
    return;
  }
  auto *card = new CardFrame(this);
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  auto *title =
      textLabel(QStringLiteral(u"🔖 حجوزات الحصص الحية (") + QString::number(bookings.size()) + QLatin1Char(')'),
                TextRole::subtitle, card);
  title->setObjectName(QStringLiteral("myBookingsTitle"));
  head->addWidget(title);
  head->addStretch(1);
  auto *track = new QPushButton(QStringLiteral(u"تتبّع برقم طلب"), card);
  track->setObjectName(QStringLiteral("myBookingsTrack"));
  setStyleRole(track, StyleRole::text);
  connect(track, &QPushButton::clicked, this, [this] {
    if (actions_.lookup) actions_.lookup();
  });
  head->addWidget(track);
  if (refreshing) {
    auto *busy = new QProgressBar(card);
    busy->setRange(0, 0);
    busy->setFixedWidth(40);
    busy->setTextVisible(false);
    head->addWidget(busy);
  } else {
    auto *refresh = new QPushButton(QStringLiteral("⟳"), card);
    refresh->setObjectName(QStringLiteral("myBookingsRefresh"));
    refresh->setToolTip(QStringLiteral(u"تحديث"));
    setStyleRole(refresh, StyleRole::text);
    connect(refresh, &QPushButton::clicked, this, [this] {
      if (actions_.refresh) actions_.refresh();
    });
    head->addWidget(refresh);
  }
  column->addLayout(head);
  for (int i = 0; i < std::min<qsizetype>(kShownRows, bookings.size()); ++i) column->addWidget(row(bookings[i]));
}

QWidget *MyBookingsBar::row(const MyBooking &b) {
  const QColor tone(booking_progress::color(b));
  auto *frame = new TappableCard(
      [this, b] {
        if (actions_.openDetails) actions_.openDetails(b);
      },
      this, 10);
  frame->setObjectName(QStringLiteral("myBookingRow"));
  frame->setProperty("ref", b.ref);
  frame->setFill(CardFrame::fixed(tone, 0.08));
  frame->setBorder(CardFrame::fixed(tone, 0.45));
  auto *column = new QVBoxLayout(frame);
  auto *line = new QHBoxLayout;
  auto *texts = new QVBoxLayout;
  // On the reading side, with the status line under it, whatever the script of the name.
  auto *title =
      new ElidedLabel(bidi::rightToLeftLine(b.teacherName + QStringLiteral("  (") + b.ref + QLatin1Char(')')), frame);
  setTextRole(title, TextRole::label);
  texts->addWidget(title);
  const std::optional<int> days = booking_progress::daysRemaining(b.validUntil);
  auto *status = readingSideLabel(booking_progress::statusLine(b, days), frame);
  status->setObjectName(QStringLiteral("myBookingStatus"));
  setAccentText(status, tone);
  texts->addWidget(status);
  if (!b.confirmedSlot.isEmpty())
    texts->addWidget(captionLabel(QStringLiteral(u"الموعد المؤكد: ") + b.confirmedSlot, frame));
  line->addLayout(texts, 1);
  const QString s = b.status;
  if (booking_progress::isConfirmed(b)) {
    auto *portal = new QPushButton(QStringLiteral(u"بوابة المجموعة"), frame);
    portal->setObjectName(QStringLiteral("myBookingPortal"));
    applyAccentLook(portal, tone, AccentLook::filled);
    connect(portal, &QPushButton::clicked, this, [this, b] {
      if (actions_.openPortal) actions_.openPortal(b);
    });
    line->addWidget(portal);
  } else if (s == booking_status::awaitingPayment) {
    const int total = b.totalEgp;
    auto *pay = new QPushButton(total < 1 ? QStringLiteral(u"ادفع الآن")
                                          : QStringLiteral(u"ادفع ") + QString::number(total) + QStringLiteral(u" ج.م"),
                                frame);
    pay->setObjectName(QStringLiteral("myBookingPay"));
    applyAccentLook(pay, tone, AccentLook::filled);
    connect(pay, &QPushButton::clicked, this, [this, b] {
      if (actions_.pay) actions_.pay(b);
    });
    line->addWidget(pay);
  } else {
    line->addWidget(new ChevronLabel(frame));
  }
  column->addLayout(line);
  if (!booking_progress::isClosed(b)) column->addWidget(new BookingStepper(s, false, frame));
  return frame;
}

#include "moc_my_bookings_bar.cpp"
