#include "booking_screens/booking_teacher_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "booking/marketplace_text.h"
#include "platform/core/theme_accents.h"
#include "platform/core/typed_link.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

BookingTeacherCard::BookingTeacherCard(const BookingTeacherEntry &e, BookingTeacherCardActions actions, QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("bookingTeacherCard"));
  setProperty("teacherUid", e.uid);
  // The teacher's colour, lighter in the dark theme so that its texts still read.
  const QColor brand = readableAccent(AppTheme::current(), marketplace_text::parseHexColor(e.themeColor));
  const QColor green(ThemeAccents::emerald);
  const QString &mode = e.teachingMode;
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *card = new CardFrame(this, 14);
  card->setBorder(CardFrame::fixed(brand, 0.35));
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  auto *stripe =
      new GradientCard({GradientCard::fixed(brand), GradientCard::fixed(green)}, GradientCard::From::left, card, 2);
  stripe->setFixedHeight(4);
  column->addWidget(stripe);

  auto *head = new QHBoxLayout;
  // The picture in a ring of the teacher's colour.
  auto *ring = new CardFrame(card, 29);
  ring->setObjectName(QStringLiteral("bookingTeacherRing"));
  ring->setFill({});
  ring->setBorder(CardFrame::fixed(brand), 2);
  ring->setFixedSize(58, 58);
  auto *ringLayout = new QVBoxLayout(ring);
  ringLayout->setContentsMargins(3, 3, 3, 3);
  ringLayout->addWidget(new TeacherAvatarWidget(e.photoUrl, 26, false, ring));
  head->addWidget(ring, 0, Qt::AlignTop);
  auto *names = new QVBoxLayout;
  auto *name = textLabel(e.name, TextRole::subtitle, card);
  name->setObjectName(QStringLiteral("bookingTeacherName"));
  auto *nameRow = new QHBoxLayout;
  nameRow->addWidget(name);
  if (e.isVerified) nameRow->addWidget(new StatusChip(QStringLiteral("✔"), QColor(ThemeAccents::blue), card));
  nameRow->addStretch(1);
  names->addLayout(nameRow);
  auto *badges = new QHBoxLayout;
  badges->addWidget(new StatusChip(QStringLiteral(u"● متاح للحجز"), green, card));
  const int ratings = e.ratingCount;
  if (ratings > 0) {
    badges->addWidget(new StatusChip(QStringLiteral("★ ") + QString::number(e.ratingAvg, 'f', 1) +
                                         QStringLiteral(" (") + QString::number(ratings) + QLatin1Char(')'),
                                     QColor(ThemeAccents::amber), card));
  }
  badges->addStretch(1);
  names->addLayout(badges);
  head->addLayout(names, 1);
  column->addLayout(head);

  if (!e.tagline.isEmpty()) {
    auto *tagline = readingSideLabel(e.tagline, card);
    tagline->setMaximumHeight(tagline->fontMetrics().lineSpacing() * 2 + 4);
    column->addWidget(tagline);
  }
  QStringList place;
  if (!e.governorate.isEmpty()) place << e.governorate;
  const QString where = e.teachingLocations.isEmpty() ? e.schoolName : e.teachingLocations;
  if (!where.isEmpty()) place << where;
  if (!place.isEmpty())
    column->addWidget(captionLabel(QStringLiteral("📍 ") + place.join(QStringLiteral(" • ")), card));

  auto *pills = new FlowLayout;
  const QString modeLabel = mode == QLatin1String("online")      ? QStringLiteral(u"أونلاين")
                            : mode == QLatin1String("in_person") ? QStringLiteral(u"حضوري / سنتر")
                                                                 : QStringLiteral(u"أونلاين وحضوري");
  pills->addWidget(new StatusChip(modeLabel, brand, card));
  const QStringList &grades = e.enabledGrades;
  for (int i = 0; i < std::min<qsizetype>(2, grades.size()); ++i) {
    QString grade = grades[i];
    const QString prefix = QStringLiteral(u"الصف ");
    if (const qsizetype at = grade.indexOf(prefix); at >= 0) grade.remove(at, prefix.size());
    pills->addWidget(new StatusChip(grade, QColor(ThemeAccents::neutralGrey), card));
  }
  if (grades.size() > 2)
    pills->addWidget(new StatusChip(QStringLiteral("+") + arabicCount(grades.size() - 2, arabic_nouns::grade),
                                    QColor(ThemeAccents::neutralGrey), card));
  if (const QString video = e.introVideoUrl; !video.isEmpty()) {
    auto *play = new QPushButton(QStringLiteral(u"▶ فيديو تعريفي"), card);
    applyAccentLook(play, QColor(ThemeAccents::alertRed), AccentLook::tinted);
    connect(play, &QPushButton::clicked, this, [video] {
      link_opener::open(typed_link::web(QStringLiteral(u"رابط الفيديو التعريفي"), video),
                        QStringLiteral(u"تعذر فتح الفيديو"));
    });
    pills->addWidget(play);
  }
  column->addLayout(pills);

  const QString &online = e.sessionPriceOnline;
  const QString &monthly = e.monthlyPriceCenter;
  auto *prices = new QHBoxLayout;
  const auto tile = [&](const QString &objectName, const QString &label, const QString &value, const QColor &accent,
                        int packageIndex) {
    auto *button = new QPushButton(label + QLatin1Char('\n') + value, card);
    button->setObjectName(objectName);
    button->setMinimumHeight(54);
    applyAccentLook(button, accent, AccentLook::tinted);
    connect(button, &QPushButton::clicked, this, [this, packageIndex] {
      if (actions_.book) actions_.book(packageIndex);
    });
    prices->addWidget(button, 1);
  };
  // Prices are the teacher's own texts, shown as typed.
  tile(QStringLiteral("bookingOnlinePrice"), QStringLiteral(u"حصة أونلاين"),
       !online.isEmpty()                    ? online
       : mode == QLatin1String("in_person") ? QStringLiteral(u"غير متاح")
                                            : QStringLiteral(u"حسب الاتفاق"),
       brand, 0);
  tile(QStringLiteral("bookingGroupPrice"), QStringLiteral(u"اشتراك المجموعة"),
       !monthly.isEmpty()                ? monthly
       : mode == QLatin1String("online") ? QStringLiteral(u"أونلاين فقط")
                                         : QStringLiteral(u"تواصل للسعر"),
       green, mode == QLatin1String("in_person") && online.isEmpty() ? 0 : 1);
  column->addLayout(prices);

  auto *buttons = new QHBoxLayout;
  auto *book = new QPushButton(QStringLiteral(u"احجز حصة الآن"), card);
  book->setObjectName(QStringLiteral("bookingBookNow"));
  book->setMinimumHeight(40);
  applyAccentLook(book, green, AccentLook::filled, QStringLiteral("event"));
  connect(book, &QPushButton::clicked, this, [this] {
    if (actions_.book) actions_.book(0);
  });
  auto *profile = new QPushButton(QStringLiteral(u"الملف التعريفي"), card);
  profile->setObjectName(QStringLiteral("bookingProfile"));
  applyAccentLook(profile, brand, AccentLook::outlined);
  connect(profile, &QPushButton::clicked, this, [this] {
    if (actions_.openProfile) actions_.openProfile();
  });
  buttons->addWidget(book, 3);
  buttons->addWidget(profile, 2);
  column->addLayout(buttons);
}

#include "moc_booking_teacher_card.cpp"
