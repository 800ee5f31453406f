#include "teacher_profile_screens/teacher_directory_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "community/teacher_moderation_service.h"
#include "community_screens/blocked_users_sheet.h"
#include "community_screens/community_widgets.h"
#include "community_screens/teachers_community_feed_page.h"
#include "platform/core/detached_task.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/tile_look.h"
#include "services_ui/app_banner_ad.h"
#include "teacher_accounts_ui/claim_teacher_profile_dialog.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts/teacher_file_grouping.h"
#include "teacher_accounts_ui/teacher_login_sheet.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile/teacher_directory_filter.h"

namespace {
QToolButton *appBarAction(const QString &objectName, const QString &icon, const QString &tooltip, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setIcon(Icons::icon(icon, AppTheme::current().primary, 22));
  button->setIconSize(QSize(22, 22));
  return button;
}

// The name the signed-in teacher's page goes by: the claimed name, else the display name.
QString ownPageName(const TeacherProfile &p) {
  const QString claimed = p.claimedTeacherName.trimmed();
  return claimed.isEmpty() ? p.displayName : claimed;
}
}  // namespace

TeachersDirectoryPage::TeachersDirectoryPage(TeachersDirectoryInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("teachersDirectoryPage"));
  setLayoutDirection(Qt::RightToLeft);
  runDetached(TeacherModerationService::init());
  auto *column = new QVBoxLayout(this);

  // The app bar.
  auto *bar = new QHBoxLayout;
  auto *back = community_ui::flatButton(QString(), this, QStringLiteral("arrow_right"));
  back->setObjectName(QStringLiteral("directoryBack"));
  connect(back, &QPushButton::clicked, this, [] {
    if (Navigator::root()) Navigator::root()->pop();
  });
  bar->addWidget(back);
  bar->addWidget(community_ui::wrappedText(QStringLiteral(u"دليل المعلمين وصفحاتهم"), this, TextRole::title), 1);
  QToolButton *book = appBarAction(QStringLiteral("directoryBooking"), QStringLiteral("school"),
                                   QStringLiteral(u"احجز مع معلم إنجليزية"), this);
  QToolButton *feed = appBarAction(QStringLiteral("directoryFeed"), QStringLiteral("forum"),
                                   QStringLiteral(u"ساحة منشورات ونقاشات المعلمين"), this);
  QToolButton *claim = appBarAction(QStringLiteral("directoryClaim"), QStringLiteral("verified_user"),
                                    QStringLiteral(u"ربط وتوثيق صفحتي كمعلم"), this);
  QToolButton *publish = appBarAction(QStringLiteral("directoryPublish"), QStringLiteral("add_circle"),
                                      QStringLiteral(u"انشر مذكرتك معنا"), this);
  for (QToolButton *b : {book, feed, claim, publish}) bar->addWidget(b);
  column->addLayout(bar);
  const auto openBooking = [this] {
    if (inputs_.openBookTeacher) inputs_.openBookTeacher();
  };
  connect(book, &QToolButton::clicked, this, openBooking);
  connect(feed, &QToolButton::clicked, this, [this] {
    FeedPageOptions options;
    options.posts = inputs_.posts;
    options.favoriteIds = inputs_.favoriteIds;
    options.embedded = false;
    if (Navigator::root()) Navigator::root()->push(new TeachersCommunityFeedPage(options));
  });
  connect(claim, &QToolButton::clicked, this, &TeachersDirectoryPage::openClaimOrSignIn);
  connect(publish, &QToolButton::clicked, this, [this] {
    if (inputs_.openPublishScreen) inputs_.openPublishScreen();
  });

  QVBoxLayout *body = nullptr;
  QWidget *scroll = community_ui::scrollingColumn(this, &body);
  column->addWidget(scroll, 1);

  // The booking banner.
  const ThemeColors c = AppTheme::current();
  auto *banner = new QPushButton(body->parentWidget());
  banner->setObjectName(QStringLiteral("directoryBookingBanner"));
  banner->setCursor(Qt::PointingHandCursor);
  auto *bannerColumn = new QVBoxLayout(banner);
  bannerColumn->addWidget(
      community_ui::wrappedText(QStringLiteral(u"احجز مع معلم إنجليزية الآن"), banner, TextRole::subtitle));
  bannerColumn->addWidget(community_ui::wrappedText(
      QStringLiteral(u"المعلمون المفعّلون للحجز فقط • فلاتر بالصف والمحافظة"), banner, TextRole::caption));
  banner->setMinimumHeight(64);
  // A filled green banner: its lines take the text colour on the fill.
  applyAccentLook(banner, c.success, AccentLook::filled, {}, 14);
  for (QLabel *line : banner->findChildren<QLabel *>())
    setLabelColor(line, [](const ThemeColors &t) { return t.onBrand; });
  connect(banner, &QPushButton::clicked, this, openBooking);
  body->addWidget(banner);

  // The account card.
  accountCard_ = community_ui::card(body->parentWidget(), QStringLiteral("directoryAccountCard"));
  accountColumn_ = static_cast<QVBoxLayout *>(accountCard_->layout());
  body->addWidget(accountCard_);

  // The search field and the grade filter.
  auto *search = new QLineEdit(body->parentWidget());
  search->setObjectName(QStringLiteral("directorySearch"));
  search->setClearButtonEnabled(true);
  if (Icons::has(QStringLiteral("search")))
    search->addAction(Icons::icon(QStringLiteral("search"), c.onSurfaceVariant, 18), QLineEdit::LeadingPosition);
  const QString example =
      TeachersService::knownTeachers().isEmpty() ? QString() : TeachersService::knownTeachers().first().name;
  search->setPlaceholderText(QStringLiteral(u"ابحث باسم المعلم (مثال: ") + example + QStringLiteral(u")..."));
  connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
    query_ = text;
    rebuildList();
  });
  body->addWidget(search);
  gradeRow_ = new QWidget(body->parentWidget());
  new QHBoxLayout(gradeRow_);
  gradeRow_->layout()->setContentsMargins(0, 0, 0, 0);
  body->addWidget(gradeRow_);

  auto *listHost = new QWidget(body->parentWidget());
  list_ = new QVBoxLayout(listHost);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(8);
  body->addWidget(listHost);
  body->addStretch(1);
  column->addWidget(new AppBannerAd(this));

  // Signing in or out, a claim and any block change redraw the card and the list.
  TeacherAuthService::currentProfileNotifier().listen(this, [this] { rebuild(); });
  TeacherModerationService::myBlockedKeysNotifier().listen(this, [this] { rebuild(); });
  TeacherModerationService::blockedByTeacherKeysNotifier().listen(this, [this] { rebuild(); });
  runDetached([](QPointer<TeachersDirectoryPage> self) -> QCoro::Task<> {
    const bool changed = co_await TeachersService::syncFromWebsite();
    if (changed && self) self->rebuild();
  }(QPointer<TeachersDirectoryPage>(this)));
  rebuild();
}

void TeachersDirectoryPage::setQuery(const QString &query) {
  query_ = query;
  if (auto *field = findChild<QLineEdit *>(QStringLiteral("directorySearch")); field && field->text() != query)
    field->setText(query);
  rebuildList();
}

void TeachersDirectoryPage::setGradeFilter(const QString &gradeId) {
  gradeId_ = gradeId;
  rebuildList();
}

QStringList TeachersDirectoryPage::shownNames() const { return shown_; }

void TeachersDirectoryPage::rebuild() {
  rebuildAccountCard();
  rebuildList();
}

void TeachersDirectoryPage::openClaimOrSignIn() {
  if (!TeacherAuthService::isLoggedIn())
    runDetached([](QPointer<TeachersDirectoryPage> self) -> QCoro::Task<> {
      co_await TeacherLoginSheet::show(self);
    }(QPointer<TeachersDirectoryPage>(this)));
  else
    runDetached(ClaimTeacherProfileDialog::show(this));
}

void TeachersDirectoryPage::openTeacherPage(const QString &name) { community_ui::openTeacherPage(this, name); }

void TeachersDirectoryPage::rebuildAccountCard() {
  community_ui::clearLayout(accountColumn_);
  // One content widget holds the card's rows, so that the next rebuild drops them all at once.
  auto *content = new QWidget(accountCard_);
  accountColumn_->addWidget(content);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  const auto profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) {
    auto *link = community_ui::flatButton(QStringLiteral(u"هل أنت أحد المعلمين في الدليل؟ اضغط هنا لربط وتوثيق صفحتك"),
                                          content, QStringLiteral("verified_user"));
    link->setObjectName(QStringLiteral("directoryClaimLink"));
    connect(link, &QPushButton::clicked, this, &TeachersDirectoryPage::openClaimOrSignIn);
    column->addWidget(link);
    return;
  }
  const QString page = ownPageName(*profile);
  auto *top = new QHBoxLayout;
  top->addWidget(new TeacherAvatarWidget(profile->photoUrl, 24, false, content));
  auto *texts = new QVBoxLayout;
  auto *hello = new ElidedLabel(QStringLiteral(u"أهلاً بك ") + TeachersService::formatTeacherName(page), content);
  hello->setObjectName(QStringLiteral("directoryGreeting"));
  setTextRole(hello, TextRole::subtitle);
  auto *line = new QHBoxLayout;
  line->addWidget(hello, 1);
  const bool verified = profile->isVerified;
  line->addWidget(new StatusChip(
      verified ? QStringLiteral(u"معلم معتمد") : QStringLiteral(u"حساب مسجل"),
      [verified](const ThemeColors &t) { return verified ? t.success : t.warning; }, content));
  texts->addLayout(line);
  texts->addWidget(community_ui::caption(profile->isVerified
                                             ? QStringLiteral(u"يمكنك إدارة صفحتك ونشر مذكراتك وتحديثاتك مباشرة")
                                             : QStringLiteral(u"اربط صفحتك في الدليل أو أدر حسابك والمحظورين"),
                                         content));
  top->addLayout(texts, 1);
  QToolButton *blocked = appBarAction(QStringLiteral("directoryBlocked"), QStringLiteral("visibility"),
                                      QStringLiteral(u"قائمة المحظورين"), content);
  QToolButton *signOut = appBarAction(QStringLiteral("directorySignOut"), QStringLiteral("close"),
                                      QStringLiteral(u"تسجيل الخروج"), content);
  connect(blocked, &QToolButton::clicked, this, [this] { BlockedUsersSheet::show(this); });
  connect(signOut, &QToolButton::clicked, this, [this] { runDetached(confirmSignOut()); });
  top->addWidget(blocked);
  top->addWidget(signOut);
  column->addLayout(top);
  const bool ownPage = profile->isVerified || !profile->claimedTeacherName.trimmed().isEmpty();
  auto *main = community_ui::filledButton(
      ownPage ? QStringLiteral(u"فتح صفحتي الشخصية") : QStringLiteral(u"ربط وتوثيق صفحتي"), content);
  main->setObjectName(QStringLiteral("directoryOwnPage"));
  connect(main, &QPushButton::clicked, this, [this, ownPage, page] {
    if (ownPage)
      openTeacherPage(page);
    else
      runDetached(ClaimTeacherProfileDialog::show(this));
  });
  column->addWidget(main);
}

QCoro::Task<> TeachersDirectoryPage::confirmSignOut() {
  QPointer<TeachersDirectoryPage> self(this);
  const bool yes = co_await DialogHelper::confirm(this, QStringLiteral(u"تسجيل الخروج"),
                                                  QStringLiteral(u"هل تريد تسجيل الخروج من حساب المعلم الحالي؟"),
                                                  QStringLiteral(u"تسجيل الخروج"), true);
  if (!yes || !self) co_return;
  co_await TeacherAuthService::signOut();
  if (self) SnackBar::show(QStringLiteral(u"تم تسجيل الخروج من حساب المعلم بنجاح"), SnackBarKind::success);
}

void TeachersDirectoryPage::rebuildList() {
  // The grade chips offer the grades of the teachers the search and blocks leave.
  const auto byName = teacher_directory::entries(inputs_.posts, query_, QString(), teacher_directory::isHiddenByBlocks);
  const QList<GradeDef> grades = teacher_directory::gradesOf(byName);
  QList<QString> ids{QString()};
  QStringList labels{QStringLiteral(u"كل الصفوف")};
  for (const GradeDef &g : grades) {
    ids.append(g.gradeId);
    labels.append(g.shortLabel.isEmpty() ? g.title : g.shortLabel);
  }
  if (!ids.contains(gradeId_)) gradeId_.clear();
  if (ids != gradeIds_) {
    gradeIds_ = ids;
    if (grades_) grades_->deleteLater();
    grades_ = new ChoiceChips(labels, ChoiceChips::Mode::single, gradeRow_);
    grades_->setObjectName(QStringLiteral("directoryGrades"));
    gradeRow_->layout()->addWidget(grades_);
    connect(grades_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      gradeId_ = picked.isEmpty() ? QString() : gradeIds_.value(picked.first());
      rebuildList();
    });
  }
  grades_->setSelected({static_cast<int>(gradeIds_.indexOf(gradeId_))});
  gradeRow_->setVisible(gradeIds_.size() > 1);

  community_ui::clearLayout(list_);
  shown_.clear();
  const auto entries = teacher_directory::entries(inputs_.posts, query_, gradeId_, teacher_directory::isHiddenByBlocks);
  for (const TeacherDirectoryEntry &e : entries) {
    shown_.append(e.name);
    list_->addWidget(tileFor(e.name, e.rank, e.files));
  }
  if (entries.isEmpty()) {
    QLabel *none = community_ui::wrappedText(QStringLiteral(u"لا يوجد معلمون مطابقون للبحث"), list_->parentWidget(),
                                             TextRole::body);
    none->setObjectName(QStringLiteral("directoryEmpty"));
    none->setAlignment(Qt::AlignCenter);
    list_->addWidget(none);
  }
}

QWidget *TeachersDirectoryPage::tileFor(const QString &name, int rank, const PostList &files) {
  const TeacherRankInfo info = teacher_file_grouping::rankInfo(rank, static_cast<int>(files.size()));
  auto *tile = new QPushButton(list_->parentWidget());
  tile->setObjectName(QStringLiteral("directoryTile"));
  tile->setProperty("teacherName", name);
  tile->setCursor(Qt::PointingHandCursor);
  // A top-three teacher's tile is framed in the rank's colour.
  applyTileLook(tile, info.isTopThree, info.color, 14);
  auto *column = new QVBoxLayout(tile);
  // A button sizes itself by its own text; the tile's rows must decide its height.
  column->setSizeConstraint(QLayout::SetMinimumSize);
  column->setContentsMargins(12, 8, 12, 10);
  if (info.isTopThree) {
    auto *strip = new QHBoxLayout;
    auto *title = new QLabel(info.title, tile);
    const QColor tone = info.color;
    setTextRole(title, TextRole::label);
    setAccentText(title, tone);
    strip->addWidget(title, 1);
    auto *most = new QLabel(QStringLiteral(u"الأكثر مساهمة"), tile);
    setTextRole(most, TextRole::caption);
    setAccentText(most, tone);
    strip->addWidget(most);
    column->addLayout(strip);
  }
  auto *row = new QHBoxLayout;
  auto *avatarBox = new QVBoxLayout;
  avatarBox->addWidget(new TeacherAvatarWidget(TeachersService::getPhotoUrl(name), 24, false, tile), 0,
                       Qt::AlignHCenter);
  auto *badge = StatusChip::filledAccent(QStringLiteral("#%1").arg(rank), info.color, tile, 11);
  badge->setObjectName(QStringLiteral("directoryRank"));
  badge->setAlignment(Qt::AlignCenter);
  avatarBox->addWidget(badge, 0, Qt::AlignHCenter);
  row->addLayout(avatarBox);
  auto *texts = new QVBoxLayout;
  auto *nameRow = new QHBoxLayout;
  auto *title = new QLabel(name, tile);
  title->setObjectName(QStringLiteral("directoryName"));
  setTextRole(title, TextRole::subtitle);
  nameRow->addWidget(title);
  if (info.isTopThree && Icons::has(info.icon)) {
    auto *medal = new QLabel(tile);
    medal->setPixmap(Icons::pixmap(info.icon, info.color, 20));
    nameRow->addWidget(medal);
  }
  nameRow->addStretch(1);
  texts->addLayout(nameRow);
  auto *chips = new QWidget(tile);
  auto *flow = new FlowLayout(chips, 6, 4);
  flow->addWidget(new StatusChip(info.tierText, info.color, chips));
  for (const QString &label : teacher_directory::gradeLabels(files))
    flow->addWidget(new StatusChip(
        label, [](const ThemeColors &t) { return t.primary; }, chips));
  texts->addWidget(chips);
  row->addLayout(texts, 1);
  auto *arrow = new ChevronLabel(tile, Heading::forward, 22);
  row->addWidget(arrow);
  column->addLayout(row);
  connect(tile, &QPushButton::clicked, this, [this, name] { openTeacherPage(name); });
  return tile;
}

#include "moc_teacher_directory_page.cpp"
