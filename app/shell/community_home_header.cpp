#include "shell/community_home_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community_screens/saved_posts_page.h"
#include "community_screens/teachers_community_feed_page.h"
#include "library/downloads_service.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/quick_pill.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "shell/library_shell.h"
#include "shell/notification_bell_button.h"
#include "shell/screen_openers.h"
#include "shell/today_mission_strip.h"

CommunityHomeTab::CommunityHomeTab(LibraryShell *shell, bool teacherNav, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("communityHomeTab"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto *header = new QWidget;
  auto *headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->addWidget(buildHeroHeader(shell, teacherNav));
  // Teachers get no mission: the studio is their next step.
  if (!teacherNav) headerColumn->addWidget(new TodayMissionStrip(shell));
  FeedPageOptions options;
  options.posts = shell->posts();
  options.favoriteIds = shell->favoriteIds();
  options.embedded = true;
  options.header = header;
  QPointer<LibraryShell> guarded(shell);
  options.refresh = [guarded]() -> QCoro::Task<> {
    if (guarded) co_await guarded->load(true);
  };
  column->addWidget(new TeachersCommunityFeedPage(options, this), 1);
}

QWidget *CommunityHomeTab::buildHeroHeader(LibraryShell *shell, bool teacherNav) {
  auto *hero = new GradientCard(
      {GradientCard::fixed(QColor(BrandColors::navy)), GradientCard::fixed(QColor(ThemeAccents::heroNavy))},
      GradientCard::From::topRight, nullptr, 18);
  hero->setObjectName(QStringLiteral("communityHeader"));
  auto *column = new QVBoxLayout(hero);
  column->setContentsMargins(18, 14, 18, 14);
  auto *top = new QHBoxLayout;
  auto *mark = new IconBadge(42, hero);
  mark->setAccent([](const ThemeColors &c) { return c.onBrand; }, IconBadge::Fill::tinted, 0.16);
  mark->setMarkColor([](const ThemeColors &c) { return c.onBrand; });
  mark->setIconName(QStringLiteral("forum"), 22);
  top->addWidget(mark);
  auto *titles = new QVBoxLayout;
  auto *title = new QLabel(QStringLiteral(u"ساحة المجتمع"), hero);
  setTextRole(title, TextRole::headline);
  auto *subtitle = new ElidedLabel(QStringLiteral(u"منشورات المعلمين والملفات التفاعلية والتحديثات اليومية"), hero);
  setTextRole(subtitle, TextRole::caption);
  setLabelColor(subtitle, [](const ThemeColors &c) { return c.onBrandVariant; });
  titles->addWidget(title);
  titles->addWidget(subtitle);
  top->addLayout(titles, 1);
  auto *downloads = new QPushButton(hero);
  downloads->setObjectName(QStringLiteral("communityDownloads"));
  // On the navy header in either mode: the kit's overlay look, white on a faint white.
  downloads->setFixedSize(40, 40);
  applyAccentLook(downloads, Qt::white, AccentLook::overlay, QStringLiteral("download"), 20);
  StatusChip *badge = StatusChip::count(QString(), downloads);
  badge->setColorRole([](const ThemeColors &) { return QColor(BrandColors::red); });
  badge->move(18, 0);
  auto showBadge = [badge](int count) {
    badge->setText(QString::number(count));
    badge->adjustSize();
    badge->setVisible(count > 0);
  };
  showBadge(DownloadsService::downloadsCountNotifier().value());
  DownloadsService::downloadsCountNotifier().listen(badge, showBadge);
  QPointer<LibraryShell> guarded(shell);
  connect(downloads, &QPushButton::clicked, this, [guarded] {
    if (guarded) guarded->openers().openDownloads();
  });
  top->addWidget(downloads);
  top->addWidget(new NotificationBellButton(Qt::white, 21, hero));
  column->addLayout(top);
  auto *pills = new QHBoxLayout;
  auto *book = quickPill(QStringLiteral(u"احجز معلم"), QColor(ThemeAccents::emerald), QStringLiteral("event"), hero);
  book->setObjectName(QStringLiteral("bookTeacherPill"));
  connect(book, &QPushButton::clicked, this, [guarded] {
    if (guarded) guarded->openMyTeacherTab();
  });
  auto *saved =
      quickPill(QStringLiteral(u"المحفوظات"), QColor(ThemeAccents::royalNavy), QStringLiteral("bookmarks"), hero);
  saved->setObjectName(QStringLiteral("openSavedPosts"));
  connect(saved, &QPushButton::clicked, this, [guarded] {
    if (guarded && Navigator::root())
      Navigator::root()->push(new SavedPostsPage(guarded->posts(), guarded->favoriteIds()));
  });
  QPushButton *third = nullptr;
  if (teacherNav) {
    third = quickPill(QStringLiteral(u"انشر مذكرتك"), QColor(ThemeAccents::royalNavy), QStringLiteral("upload"), hero);
    connect(third, &QPushButton::clicked, this, &ShellScreenOpeners::openTeacherPublishScreen);
  } else {
    third = quickPill(QStringLiteral(u"المفضلة (%1)").arg(shell->favoriteIds().size()), QColor(BrandColors::red),
                      QStringLiteral("favorite"), hero);
    third->setObjectName(QStringLiteral("favoritesPill"));
    connect(third, &QPushButton::clicked, this, [guarded] {
      if (guarded) guarded->openLibraryFavorites();
    });
  }
  for (QPushButton *b : {book, saved, third}) pills->addWidget(b, 1);
  column->addLayout(pills);
  return hero;
}

#include "moc_community_home_header.cpp"
