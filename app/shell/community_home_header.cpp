#include "shell/community_home_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community_screens/saved_posts_page.h"
#include "community_screens/teachers_community_feed_page.h"
#include "library/downloads_service.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "shell/library_shell.h"
#include "shell/notification_bell_button.h"
#include "shell/screen_openers.h"
#include "services/grade_preference_service.h"

namespace {
QPushButton *pill(const QString &text, const QColor &colour, const QString &icon, QWidget *parent) {
  auto *b = new QPushButton(Icons::icon(icon, Qt::white, 18), text, parent);
  b->setCursor(Qt::PointingHandCursor);
  setButtonFill(b, colour, Qt::white, 12);
  return b;
}
}  // namespace

CommunityHomeTab::CommunityHomeTab(LibraryShell *shell, bool teacherNav, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("communityHomeTab"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto *header = new QWidget;
  auto *headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->addWidget(buildHeroHeader(shell, teacherNav));
  if (QWidget *strip = buildMissionStrip(shell, teacherNav)) headerColumn->addWidget(strip);
  FeedPageOptions options;
  options.posts = shell->posts();
  options.favoriteIds = shell->favoriteIds();
  options.embedded = true;
  options.header = header;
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
  auto *titles = new QVBoxLayout;
  auto *title = new QLabel(QStringLiteral(u"ساحة المجتمع"), hero);
  setTextRole(title, TextRole::headline);
  auto *subtitle = new QLabel(QStringLiteral(u"منشورات المعلمين والملفات التفاعلية والتحديثات اليومية"), hero);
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
  auto *book = pill(QStringLiteral(u"احجز معلم"), QColor(ThemeAccents::emerald), QStringLiteral("groups"), hero);
  connect(book, &QPushButton::clicked, this, [guarded, teacherNav] {
    if (!guarded) return;
    if (teacherNav)
      guarded->openers().openBookTeacherPage();
    else
      guarded->setActiveTab(3);
  });
  auto *saved = pill(QStringLiteral(u"المحفوظات"), QColor(ThemeAccents::royalNavy), QStringLiteral("menu_book"), hero);
  saved->setObjectName(QStringLiteral("openSavedPosts"));
  connect(saved, &QPushButton::clicked, this, [guarded] {
    if (guarded && Navigator::root())
      Navigator::root()->push(new SavedPostsPage(guarded->posts(), guarded->favoriteIds()));
  });
  QPushButton *third = nullptr;
  if (teacherNav) {
    third = pill(QStringLiteral(u"انشر مذكرتك"), QColor(ThemeAccents::royalNavy), QStringLiteral("add_circle"), hero);
    connect(third, &QPushButton::clicked, this, &ShellScreenOpeners::openTeacherPublishScreen);
  } else {
    third = pill(QStringLiteral(u"المفضلة (%1)").arg(shell->favoriteIds().size()), QColor(BrandColors::red),
                 QStringLiteral("favorite"), hero);
    connect(third, &QPushButton::clicked, this, [guarded] {
      if (guarded) guarded->openLibraryFavorites();
    });
  }
  for (QPushButton *b : {book, saved, third}) pills->addWidget(b, 1);
  column->addLayout(pills);
  return hero;
}

QWidget *CommunityHomeTab::buildMissionStrip(LibraryShell *shell, bool teacherNav) {
  if (teacherNav) return nullptr;
  auto *strip = new QPushButton;
  strip->setObjectName(QStringLiteral("todayMission"));
  strip->setCursor(Qt::PointingHandCursor);
  const auto &grade = GradePreferenceService::currentGradeNotifier().value();
  const QString subtitle = grade ? grade->gradeTitle + QStringLiteral(u" • ألعاب وتسميع وبنك أسئلة صفك")
                                 : QStringLiteral(u"ابدأ ألعاب الكلمات والقاموس الناطق والتسميع الآن");
  strip->setText(QStringLiteral(u"مهمتك اليوم في المذاكرة\n") + subtitle + QStringLiteral(u"   ") +
                 withChevron(QStringLiteral(u"ابدأ الآن"), Heading::forward, strip->layoutDirection()));
  applyAccentLook(strip, QColor(BrandColors::navy), AccentLook::outlined, QStringLiteral("auto_awesome"), 14,
                  AccentPadding::roomy);
  setTextOnReadingSide(strip);
  QPointer<LibraryShell> guarded(shell);
  connect(strip, &QPushButton::clicked, this, [guarded] {
    if (guarded) guarded->setActiveTab(2);
  });
  return strip;
}

#include "moc_community_home_header.cpp"
