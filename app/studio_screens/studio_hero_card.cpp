#include "studio_screens/studio_hero_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/core/arabic_count.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icons.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

namespace studio_hero {

namespace {
const QString kWaiting = QStringLiteral("...");

template <typename Button>
void onTap(Button *button, const std::function<void()> &tap) {
  button->setCursor(Qt::PointingHandCursor);
  QObject::connect(button, &QAbstractButton::clicked, button, [tap] {
    if (tap) tap();
  });
}

QLabel *onBrand(QLabel *label, bool quiet = false) {
  setLabelColor(label, [quiet](const ThemeColors &c) { return quiet ? c.onBrandVariant : c.onBrand; });
  return label;
}

QWidget *circleAction(const QString &name, const QString &icon, const QString &tooltip, int badge,
                      const std::function<void()> &tap, QWidget *parent) {
  auto *holder = new QWidget(parent);
  holder->setFixedSize(44, 44);
  auto *button = new QToolButton(holder);
  button->setObjectName(name);
  button->setGeometry(2, 2, 40, 40);
  button->setToolTip(tooltip);
  applyAccentLook(button, AppTheme::current().onBrand, AccentLook::tinted, icon, 20);
  onTap(button, tap);
  if (badge > 0) {
    StatusChip *count = StatusChip::count(badgeText(badge), holder, 11);
    count->setObjectName(QStringLiteral("studioBookingsBadge"));
    count->setGeometry(0, 0, 22, 18);
    count->raise();
  }
  return holder;
}

QWidget *figureCell(const QString &name, const QString &icon, const QString &label, const Cell &cell,
                    const std::function<void()> &tap, const std::function<void()> &copy, QWidget *parent) {
  auto *button = new QPushButton(parent);
  button->setObjectName(name);
  button->setMinimumHeight(92);
  applyAccentLook(button, AppTheme::current().onBrand, AccentLook::tinted, {}, 14);
  onTap(button, tap);
  auto *column = new QVBoxLayout(button);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(2);
  auto *head = new QHBoxLayout;
  auto *iconLabel = new QLabel(button);
  iconLabel->setPixmap(Icons::pixmap(icon, AppTheme::current().onBrandVariant, 16, button->devicePixelRatioF()));
  head->addWidget(iconLabel);
  head->addWidget(onBrand(textLabel(label, TextRole::caption, button), true));
  head->addStretch(1);
  column->addLayout(head);
  auto *valueRow = new QHBoxLayout;
  auto *value = onBrand(textLabel(cell.value, TextRole::display, button));
  value->setObjectName(name + QStringLiteral("Value"));
  valueRow->addWidget(value);
  if (copy) {
    auto *copyButton = new QToolButton(button);
    copyButton->setObjectName(QStringLiteral("studioCopyAssignmentCode"));
    copyButton->setToolTip(QStringLiteral(u"نسخ الكود"));
    copyButton->setFixedSize(28, 28);
    applyAccentLook(copyButton, AppTheme::current().onBrand, AccentLook::tinted, QStringLiteral("content_copy"), 8);
    onTap(copyButton, copy);
    valueRow->addWidget(copyButton);
  }
  valueRow->addStretch(1);
  column->addLayout(valueRow);
  auto *caption = onBrand(textLabel(cell.caption, TextRole::caption, button), true);
  caption->setObjectName(name + QStringLiteral("Caption"));
  column->addWidget(caption);
  for (QLabel *child : button->findChildren<QLabel *>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  return button;
}
}  // namespace

QString badgeText(int pending) { return pending > 9 ? QStringLiteral("9+") : QString::number(pending); }

QString bookingsTooltip(int pending) {
  return pending == 0 ? QStringLiteral(u"طلبات الحجز ومحفظة الأرباح")
                      : QStringLiteral(u"لديك %1 طلب حجز جديد").arg(pending);
}

Cell studentsCell(const std::optional<TeacherDashboardSummary> &summary) {
  if (!summary) return {kWaiting, kWaiting};
  const QString caption =
      summary->groupsCount == 1 ? summary->groupNames.value(0) : arabicCount(summary->groupsCount, arabic_nouns::group);
  return {QString::number(summary->studentsCount), caption};
}

Cell attendanceCell(const std::optional<TeacherDashboardSummary> &summary) {
  const QString caption = QStringLiteral(u"سجل الحضور");
  if (!summary) return {kWaiting, caption};
  if (summary->studentsCount == 0) return {QStringLiteral(u"—"), caption};
  // Halves go up.
  return {QString::number(qint64(std::floor(summary->averageAttendancePercent + 0.5))) + QLatin1Char('%'), caption};
}

Cell assignmentCell(const std::optional<TeacherDashboardSummary> &summary) {
  if (!summary || !summary->latestAssignment) return {QStringLiteral(u"إنشاء"), QStringLiteral(u"اضغط للإنشاء")};
  return {summary->latestAssignment->code,
          arabicCount(summary->latestAssignment->results.size(), arabic_nouns::submission)};
}

QWidget *card(const StudioHeroCardData &data, const StudioHeroCardActions &actions, QWidget *parent) {
  auto *card = new CardFrame(parent, 20);
  card->setObjectName(QStringLiteral("studioHeroCard"));
  card->setFill([](const ThemeColors &c) { return c.brand; });
  card->setBorder([](const ThemeColors &) { return QColor(); });
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(12);

  auto *identityRow = new QHBoxLayout;
  auto *identity = new QPushButton(card);
  identity->setObjectName(QStringLiteral("studioHeroIdentity"));
  identity->setMinimumHeight(52);
  applyAccentLook(identity, AppTheme::current().onBrand, AccentLook::tinted, {}, 14);
  onTap(identity, actions.openProfile);
  auto *identityLayout = new QHBoxLayout(identity);
  identityLayout->setContentsMargins(0, 0, 0, 0);
  auto *avatar = new AppTeacherAvatar(data.photoUrl, 22, identity);
  avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
  identityLayout->addWidget(avatar);
  auto *names = new QVBoxLayout;
  names->setSpacing(0);
  auto *small = onBrand(textLabel(QStringLiteral(u"استوديو المعلم"), TextRole::caption, identity), true);
  small->setAttribute(Qt::WA_TransparentForMouseEvents);
  names->addWidget(small);
  auto *name = onBrand(textLabel(data.teacherName, TextRole::title, identity));
  name->setObjectName(QStringLiteral("studioHeroTeacherName"));
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  names->addWidget(name);
  identityLayout->addLayout(names);
  identityLayout->addStretch(1);
  identityRow->addWidget(identity, 1);
  identityRow->addWidget(circleAction(QStringLiteral("studioHeroBookings"), QStringLiteral("mail"),
                                      bookingsTooltip(data.pendingBookings), data.pendingBookings, actions.openBookings,
                                      card));
  identityRow->addWidget(circleAction(QStringLiteral("studioHeroAppBuilder"), QStringLiteral("download"),
                                      QStringLiteral(u"تطبيقي الخاص (مولّد التطبيق)"), 0, actions.openAppBuilder, card));
  identityRow->addWidget(circleAction(QStringLiteral("studioHeroSearch"), QStringLiteral("search"),
                                      QStringLiteral(u"بحث سريع في الأدوات"), 0, actions.openSearch, card));
  identityRow->addWidget(circleAction(QStringLiteral("studioHeroProfile"), QStringLiteral("person"),
                                      QStringLiteral(u"الملف الشخصي"), 0, actions.openProfile, card));
  column->addLayout(identityRow);

  auto *today = new QPushButton(card);
  today->setObjectName(QStringLiteral("studioHeroToday"));
  applyAccentLook(today, AppTheme::current().onBrand, AccentLook::tinted, {}, 10);
  onTap(today, actions.openSchedule);
  auto *todayLayout = new QHBoxLayout(today);
  todayLayout->setContentsMargins(4, 2, 4, 2);
  auto *calendar = new QLabel(today);
  calendar->setPixmap(
      Icons::pixmap(QStringLiteral("event"), AppTheme::current().onBrandVariant, 16, today->devicePixelRatioF()));
  todayLayout->addWidget(calendar);
  auto *todayText = onBrand(textLabel(data.todayLine, TextRole::body, today));
  todayText->setObjectName(QStringLiteral("studioHeroTodayText"));
  todayLayout->addWidget(todayText, 1);
  auto *arrow = new QLabel(today);
  arrow->setPixmap(Icons::pixmap(chevronIconName(Heading::forward, today->layoutDirection()),
                                 AppTheme::current().onBrandVariant, 16, today->devicePixelRatioF()));
  todayLayout->addWidget(arrow);
  for (QLabel *child : today->findChildren<QLabel *>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  today->setMinimumHeight(todayText->sizeHint().height() + 8);
  column->addWidget(today);

  auto *cells = new QHBoxLayout;
  cells->setSpacing(8);
  cells->addWidget(figureCell(QStringLiteral("studioHeroStudents"), QStringLiteral("groups"), QStringLiteral(u"الطلاب"),
                              studentsCell(data.summary), actions.openGroups, {}, card),
                   1);
  cells->addWidget(
      figureCell(QStringLiteral("studioHeroAttendance"), QStringLiteral("check_circle"),
                 QStringLiteral(u"متوسط الحضور"), attendanceCell(data.summary), actions.openGroups, {}, card),
      1);
  std::function<void()> copy;
  if (data.summary && data.summary->latestAssignment)
    copy = [code = data.summary->latestAssignment->code, copyCode = actions.copyCode] {
      if (copyCode) copyCode(code);
    };
  cells->addWidget(
      figureCell(QStringLiteral("studioHeroAssignment"), QStringLiteral("badge"), QStringLiteral(u"آخر واجب بالكود"),
                 assignmentCell(data.summary), actions.openAssignments, copy, card),
      1);
  column->addLayout(cells);
  return card;
}

}  // namespace studio_hero
