// The bell, the notification center and the settings page over a real inbox.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <utility>

#include "platform/core/preferences.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/navigator.h"
#include "platform/ui/icons.h"
#include "shell/notification_bell_button.h"
#include "shell/notification_center_page.h"
#include "shell/notification_settings_page.h"
#include "shell/notification_type_style.h"
#include "services/in_app_notification_service.h"
#include "services/notification_service.h"
#include "support/coro.h"
#include "support/qt_events.h"
#include "support/waits.h"
#include "shell_ui_test.h"

namespace {

// Gives each test an empty inbox and a window with a live Navigator, so that pages are pushed and
// closed as they are in the app. The helpers add entries to the inbox and read back what the
// center shows.
class NotificationScreensTest : public ShellUiTest {
 protected:
  void SetUp() override {
    ShellUiTest::SetUp();
    InAppNotificationService::resetForTesting();
    window(900, 700);
    navigator = new Navigator(window_.get());
    window_->layout()->addWidget(navigator);
    Navigator::setRoot(navigator);
    // A blank page lies at the bottom of the stack, so the center has something to return to when
    // it closes itself.
    navigator->push(new QWidget);
    show();
  }
  void TearDown() override {
    // The root is static and points to this test's navigator, so it is cleared before the base
    // fixture tears down.
    Navigator::setRoot(nullptr);
    InAppNotificationService::resetForTesting();
    ShellUiTest::TearDown();
  }
  // The id doubles as the title. A missing post means the entry has nothing to open, and runTask
  // returns only when the entry has been added.
  static void add(const QString &id, const QString &type, std::optional<QString> post,
                  std::optional<QString> teacher = {}) {
    LocalNotificationFields fields{.id = id,
                                   .title = id,
                                   .body = QStringLiteral("body"),
                                   .type = type,
                                   .timestamp = Clock::now(),
                                   .targetPostId = std::move(post),
                                   .teacherName = std::move(teacher)};
    runTask(InAppNotificationService::addNotification(std::move(fields)));
  }
  // Gives false for an unknown id too, so a false answer does not prove that the entry exists.
  static bool isRead(const QString &id) {
    for (const auto &e : InAppNotificationService::notificationsNotifier().value())
      if (e.id == id) return e.isRead;
    return false;
  }
  // Cards replaced by a filter change can linger until their deferred deletion runs, so that is
  // flushed first. The entryId property tells a card from other frames whose names share the
  // prefix.
  QStringList cardIds(NotificationCenterPage *center) {
    flushDeletes();
    QStringList ids;
    for (auto *w : center->findChildren<QFrame *>())
      if (w->objectName().startsWith("notif_") && !w->property("entryId").isNull())
        ids << w->property("entryId").toString();
    return ids;
  }
  NotificationCenterPage *openCenter() {
    auto *center = new NotificationCenterPage;
    navigator->push(center);
    return center;
  }

  Navigator *navigator = nullptr;
};

TEST_F(NotificationScreensTest, TheBellShowsTheUnreadCount) {
  EXPECT_EQ(NotificationBellButton::badgeText(0), QString());
  EXPECT_EQ(NotificationBellButton::badgeText(5), QStringLiteral("5"));
  // Counts that need three digits are capped, so 100 reads 99+.
  EXPECT_EQ(NotificationBellButton::badgeText(100), QStringLiteral("99+"));
  auto *bell = new NotificationBellButton(Qt::white, 21, navigator->current());
  bell->show();
  // Compares rendered pixels: both icons are drawn at the same colour and size, so equal images
  // mean the same drawing.
  const auto shows = [bell](const char *drawing) {
    return bell->icon().pixmap(21).toImage() ==
           Icons::icon(QString::fromLatin1(drawing), Qt::white, 21).pixmap(21).toImage();
  };
  EXPECT_EQ(bell->shownBadge(), QString());
  EXPECT_TRUE(shows("notifications_outlined")) << "nothing unread: the outlined bell";
  for (int i = 0; i < 3; ++i) add(QStringLiteral("n%1").arg(i), "post", QStringLiteral("p"));
  EXPECT_EQ(bell->shownBadge(), QStringLiteral("3"));
  EXPECT_TRUE(shows("notifications_active")) << "something unread: the ringing bell";
  bell->click();
  EXPECT_TRUE(qobject_cast<NotificationCenterPage *>(navigator->current()));
}

TEST_F(NotificationScreensTest, TheCenterFiltersMarksReadAndOpensWhatAnEntryIsAbout) {
  add(QStringLiteral("followed"), "post", QStringLiteral("p1"), QStringLiteral("Ali"));
  add(QStringLiteral("reply"), "comment", QStringLiteral("p2"));
  add(QStringLiteral("plain"), "announcement", std::nullopt);
  QStringList opened;
  // Stands in for opening the post and records the target as post/type, such as p1/post, with
  // nothing before the slash if there is no post.
  InAppNotificationService::hooks().onActivityOpen = [&](QWidget *, const std::optional<QString> &post,
                                                         const std::optional<QString> &, const QString &type) {
    opened << post.value_or(QString()) + "/" + type;
  };
  auto *center = openCenter();
  EXPECT_EQ(center->findChild<ChoiceChips *>("notificationFilters")->count(), 2) << "signed out: no interactions chip";
  EXPECT_FALSE(center->findChild<QToolButton *>("interactionPrefsButton"));
  EXPECT_EQ(cardIds(center).size(), 3);

  center->setFilter(NotificationCenterPage::Filter::interactions);
  EXPECT_EQ(cardIds(center), QStringList{QStringLiteral("reply")}) << "a local reply counts; a followed post does not";

  center->setFilter(NotificationCenterPage::Filter::all);
  QTest::mouseClick(center->findChild<QFrame *>("notif_plain"), Qt::LeftButton);
  // The read mark is polled for because it need not be set by the time the click returns.
  EXPECT_TRUE(eventually([] { return isRead("plain"); }));
  EXPECT_TRUE(opened.isEmpty()) << "an entry without a target only turns read";
  EXPECT_EQ(navigator->current(), center);
  center->setFilter(NotificationCenterPage::Filter::unread);
  // Of the three entries only the plain one has been read, so two remain.
  EXPECT_EQ(cardIds(center).size(), 2);

  QTest::mouseClick(center->findChild<QFrame *>("notif_followed"), Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{QStringLiteral("p1/post")});
  EXPECT_NE(navigator->current(), center) << "the center closes before the post opens";
  EXPECT_TRUE(eventually([] { return isRead("followed"); }));

  // The first center closed when the post opened, so its pointer is replaced by a fresh page,
  // which shows read and unread entries alike.
  center = openCenter();
  center->findChild<QFrame *>("notif_reply")->findChild<QToolButton *>("deleteNotificationButton")->click();
  // Three entries less the deleted reply leave two, both already read.
  EXPECT_TRUE(eventually([&] { return cardIds(center).size() == 2; }));
  center->findChild<QToolButton *>("markAllReadButton")->click();
  EXPECT_TRUE(eventually([] { return InAppNotificationService::unreadCountNotifier().value() == 0; }));
  center->setFilter(NotificationCenterPage::Filter::unread);
  EXPECT_EQ(center->findChild<QLabel *>("emptyStateTitle")->text(), QStringLiteral(u"لا توجد إشعارات غير مقروءة"));
}

// Less than a minute gives the text for now, and so does a time one minute in the future. 61
// minutes round down to one hour, and eight days before 15 December gives a plain date without
// leading zeros.
TEST_F(NotificationScreensTest, AgesReadAsTheCenterWritesThem) {
  const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
  EXPECT_EQ(notificationAgeText(now.addSecs(-59), now), QStringLiteral(u"الآن"));
  EXPECT_EQ(notificationAgeText(now.addSecs(60), now), QStringLiteral(u"الآن"));
  EXPECT_EQ(notificationAgeText(now.addSecs(-61 * 60), now), QStringLiteral(u"منذ ساعة واحدة"));
  EXPECT_EQ(notificationAgeText(now.addSecs(-5 * 60), now), QStringLiteral(u"منذ 5 دقائق"));
  EXPECT_EQ(notificationAgeText(now.addDays(-8), now), QStringLiteral("2026/12/7"));
}

TEST_F(NotificationScreensTest, SettingsAreSavedAsTheyChangeAndKeptAcrossARestart) {
  auto *settings = new NotificationSettingsPage;
  navigator->push(settings);
  // The grade chips must exist as soon as this click returns, because the next line looks one up
  // without running the event loop.
  settings->findChild<QRadioButton *>("selectedGradesChoice")->click();
  settings->findChild<QPushButton *>("gradeChip_m2")->click();
  settings->findChild<QPushButton *>("gradeChip_kg1")->click();
  settings->findChild<QCheckBox *>("notificationsEnabledSwitch")->click();
  // Lets the page finish rebuilding itself after the switch before the card is looked for.
  runQueuedWork();
  EXPECT_FALSE(settings->findChild<QWidget *>("testNotificationCard"))
      << "switched off: no test card and no grade scope";
  // The order matters: pending writes go to storage first, then the memory copy is dropped. The
  // checks below therefore see what a restart would read.
  Preferences::flush();
  Preferences::resetForTesting();

  EXPECT_FALSE(NotificationService::isEnabled());
  EXPECT_FALSE(NotificationService::isAllGrades());
  // m2 was clicked before kg1, yet kg1 comes first: the order is that of the grade list, not of
  // the clicks.
  EXPECT_EQ(NotificationService::getSelectedGrades(), (QStringList{"kg1", "m2"}))
      << "kept while switched off, in list order";
  auto *again = new NotificationSettingsPage;
  navigator->push(again);
  EXPECT_FALSE(again->enabled());
  // Switching on again brings the grade chips back with the earlier selection still checked.
  again->findChild<QCheckBox *>("notificationsEnabledSwitch")->click();
  runQueuedWork();
  EXPECT_TRUE(again->findChild<QPushButton *>("gradeChip_m2")->isChecked());
  again->findChild<QPushButton *>("selectAllGrades")->click();
  EXPECT_EQ(NotificationService::getSelectedGrades().size(), 15);
}

}  // namespace
