#include "shell/community_home_header.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community_screens/saved_posts_page.h"
#include "community_screens/teachers_community_feed_page.h"
#include "library/downloads_service.h"
#include "library/library_preference_keys.h"
#include "library_screens/local_pdf_reader_page.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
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
// The file read last, when it can be resumed: a title and a path, a file still there and more
// than one page.
struct ResumeReading {
  QString title;
  QString path;
  qint64 page = 1;
  qint64 total = 1;
};

std::optional<ResumeReading> resumableReading() {
  ResumeReading last{library_preferences::lastReadTitle.get(), library_preferences::lastReadPath.get(),
                     library_preferences::lastReadPage.get(), library_preferences::lastReadTotal.get()};
  if (last.title.isEmpty() || last.path.isEmpty() || last.total <= 1 || !QFileInfo(last.path).isFile())
    return std::nullopt;
  return last;
}
}  // namespace

CommunityHomeTab::CommunityHomeTab(LibraryShell *shell, bool teacherNav, QWidget *parent)
    : QWidget(parent), shell_(shell) {
  setObjectName(QStringLiteral("communityHomeTab"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto *header = new QWidget;
  auto *headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->addWidget(buildHeroHeader(shell, teacherNav));
  // Teachers get no mission: the studio is their next step.
  if (!teacherNav) {
    missionSlot_ = new QVBoxLayout;
    missionSlot_->setContentsMargins(0, 0, 0, 0);
    headerColumn->addLayout(missionSlot_);
    showMissionStrip();
  }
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
  auto *downloads = new QPushButton(Icons::icon(QStringLiteral("download"), Qt::white, 20), QString(), hero);
  downloads->setObjectName(QStringLiteral("communityDownloads"));
  downloads->setFlat(true);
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
  book->setObjectName(QStringLiteral("bookTeacherPill"));
  connect(book, &QPushButton::clicked, this, [guarded] {
    if (guarded) guarded->openMyTeacherTab();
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
                 QStringLiteral("check_circle"), hero);
    third->setObjectName(QStringLiteral("favoritesPill"));
    connect(third, &QPushButton::clicked, this, [guarded] {
      if (guarded) guarded->openLibraryFavorites();
    });
  }
  for (QPushButton *b : {book, saved, third}) pills->addWidget(b, 1);
  column->addLayout(pills);
  return hero;
}

void CommunityHomeTab::showMissionStrip() {
  clearLayout(missionSlot_);
  QPointer<CommunityHomeTab> self(this);
  QPointer<LibraryShell> guarded(shell_);
  const auto studyTab = [guarded] {
    if (guarded) guarded->setActiveTab(2);
  };
  const std::optional<ResumeReading> resume = resumableReading();
  QString title, subtitle, icon, action;
  std::function<void()> onTap = studyTab;
  if (resume) {
    icon = QStringLiteral("menu_book");
    title = QStringLiteral(u"كمّل من حيث توقفت (ص ") + QString::number(resume->page) + QLatin1Char('/') +
            QString::number(resume->total) + QLatin1Char(')');
    subtitle = resume->title;
    action = QStringLiteral(u"مذاكرة");
    onTap = [self, title = resume->title, path = resume->path] {
      if (!self || !Navigator::root()) return;
      auto *reader = new LocalPdfReaderPage(title, path);
      reader->setLayoutDirection(Qt::RightToLeft);
      // Back from the reader, the strip shows the page reached.
      connect(reader, &QObject::destroyed, self, [self] {
        if (self) self->showMissionStrip();
      });
      Navigator::root()->push(reader);
    };
  } else {
    icon = QStringLiteral("auto_awesome");
    title = QStringLiteral(u"مهمتك اليوم في المذاكرة");
    const auto &grade = GradePreferenceService::currentGradeNotifier().value();
    subtitle = grade ? grade->gradeTitle + QStringLiteral(u" • ألعاب وتسميع وبنك أسئلة صفك")
                     : QStringLiteral(u"ابدأ ألعاب الكلمات والقاموس الناطق والتسميع الآن");
    action = QStringLiteral(u"ابدأ الآن");
  }
  auto *strip = new TappableCard(onTap, nullptr, 14);
  strip->setObjectName(QStringLiteral("todayMission"));
  strip->setCursor(Qt::PointingHandCursor);
  strip->setBorder(CardFrame::lifted(QColor(BrandColors::navy), 0.35));
  auto *row = new QHBoxLayout(strip);
  row->setContentsMargins(14, 10, 14, 10);
  auto *mark = new IconBadge(40, strip);
  mark->setAccent(CardFrame::lifted(QColor(BrandColors::navy)));
  mark->setIconName(icon, 22);
  row->addWidget(mark);
  auto *texts = new QVBoxLayout;
  auto *titleLabel = textLabel(title, TextRole::label, strip);
  titleLabel->setObjectName(QStringLiteral("todayMissionTitle"));
  auto *subtitleLabel = new ElidedLabel(subtitle, strip);
  subtitleLabel->setObjectName(QStringLiteral("todayMissionSubtitle"));
  setTextRole(subtitleLabel, TextRole::caption);
  texts->addWidget(titleLabel);
  texts->addWidget(subtitleLabel);
  row->addLayout(texts, 1);
  auto *go = new QPushButton(action, strip);
  go->setObjectName(QStringLiteral("todayMissionButton"));
  go->setCursor(Qt::PointingHandCursor);
  setButtonFill(go, QColor(BrandColors::navy), Qt::white, 10);
  connect(go, &QPushButton::clicked, this, studyTab);
  row->addWidget(go);
  missionSlot_->addWidget(strip);
}

#include "moc_community_home_header.cpp"
