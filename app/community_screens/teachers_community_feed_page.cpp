#include "community_screens/teachers_community_feed_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "community/community_post.h"
#include "services/device_state_scope.h"
#include "community/feed_local_state.h"
#include "community/locked_post_content.h"
#include "community/post_store.h"
#include "community/teacher_moderation_service.h"
#include "community_screens/community_widgets.h"
#include "community_screens/feed_card_builder.h"
#include "community_screens/feed_card_layout.h"
#include "community_screens/feed_card_list_view.h"
#include "community_screens/feed_card_model.h"
#include "community_screens/moderation_dialogs.h"
#include "community_screens/post_actions.h"
#include "online_exam_screens/online_exam_join_by_code_sheet.h"
#include "community_screens/post_card.h"
#include "community_screens/post_card_image.h"
#include "community_screens/post_comments_sheet.h"
#include "community_screens/post_composer_sheet.h"
#include "community_screens/post_image_widgets.h"
#include "community_screens/saved_posts_page.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/detached_task.h"
#include "community_screens/community_screens_log.h"
#include "platform/core/preferences.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/navigator.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "services_ui/app_banner_ad.h"
#include "services_ui/grade_picker_sheet.h"
#include "services/in_app_notification_service.h"
#include "services/user_role_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_accounts/teachers_service.h"

namespace {
QSet<QString> followedTeachers() {
  const QStringList list = TeacherStatsService::followedTeacherKeys();
  return QSet<QString>(list.begin(), list.end());
}

}  // namespace

TeachersCommunityFeedPage::TeachersCommunityFeedPage(FeedPageOptions options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("teachersCommunityFeedPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (!options_.embedded) {
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    auto *back = community_ui::flatButton(QString(), this, QStringLiteral("arrow_right"));
    connect(back, &QPushButton::clicked, this, [] {
      if (Navigator::root()) Navigator::root()->pop();
    });
    bar->addWidget(back);
    auto *titles = new QVBoxLayout;
    titles->addWidget(community_ui::wrappedText(QStringLiteral(u"ساحة المعلمين"), this, TextRole::title));
    titles->addWidget(community_ui::caption(QStringLiteral(u"نصائح، تنبيهات، ومذكرات حصرية من نخبة المعلمين"), this));
    bar->addLayout(titles, 1);
    auto *saved = community_ui::flatButton(QString(), this, QStringLiteral("menu_book"));
    saved->setToolTip(QStringLiteral(u"المنشورات المحفوظة"));
    connect(saved, &QPushButton::clicked, this, [this] {
      if (Navigator::root()) Navigator::root()->push(new SavedPostsPage(options_.posts, options_.favoriteIds));
    });
    bar->addWidget(saved);
    outer->addLayout(bar);
  }
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("feedScroll"));
  // Embedded in a tab, the feed is pulled down to fetch it again with what its host shows.
  if (options_.embedded && options_.refresh) drag_scroll::setPullAction(scroll_, [this] { runDetached(refresh()); });
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto *body = new QWidget(scroll_);
  body_ = body;
  body->setObjectName(QStringLiteral("feedBody"));
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  if (options_.header) column->addWidget(options_.header);
  column->addWidget(buildComposerBanner());
  column->addWidget(buildTagBar());
  list_ = new QVBoxLayout;
  list_->setSpacing(12);
  column->addLayout(list_);
  // The cards: one list painted by a delegate, as tall as its cards, scrolling with the page.
  cardModel_ = new FeedCardModel(this);
  cardList_ = new FeedCardListView(cardModel_, body);
  cardList_->hide();
  connect(cardList_, &FeedCardListView::partClicked, this,
          [this](const QString &postId, FeedCardPart part) { onCardPart(postId, part); });
  column->addWidget(cardList_);
  column->addStretch();
  scroll_->setWidget(body);
  outer->addWidget(scroll_, 1);
  outer->addWidget(new AppBannerAd(this));

  runDetached(SavedPostsService::init());
  runDetached(PollService::init());
  runDetached(FeedCacheService::init());
  runDetached(ReportService::init());
  runDetached(GradePreferenceService::init());
  runDetached(PasscodePostService::init());
  runDetached(TeacherModerationService::init());
  TeacherModerationService::myBlockedKeysNotifier().listen(this, [this] { redraw(); });
  TeacherModerationService::blockedByTeacherKeysNotifier().listen(this, [this] { redraw(); });
  TeacherModerationService::blockedByTeacherUidsNotifier().listen(this, [this] { redraw(); });
  TeacherAuthService::currentProfileNotifier().listen(this, [this] { redraw(); });
  SavedPostsService::savedIdsNotifier().listen(this, [this] { redraw(); });
  PasscodePostService::unlockedPostIdsNotifier().listen(this, [this] { redraw(); });
  LockedPostContent::changesNotifier().listen(this, [this] { redraw(); });
  liked_ = post_actions::likedPostIds();
  DeviceStateScope::start();
  // Another account's likes, votes and reports are its own: the page reads them again.
  DeviceStateScope::accountNotifier().listen(this, [this] {
    liked_ = post_actions::likedPostIds();
    redraw();
  });
  followed_ = followedTeachers();
  runDetached(
      [](QPointer<TeachersCommunityFeedPage>) -> QCoro::Task<> { co_await TeachersService::syncFromWebsite(); }(this));
  restartLiveQuery();
  if (!options_.targetPostId.isEmpty())
    QTimer::singleShot(0, this,
                       [this] { runDetached(openTargetPostById(options_.targetPostId, options_.openComments)); });
}

TeachersCommunityFeedPage::~TeachersCommunityFeedPage() {
  live_.remove();
  liveTextDated_.remove();
}

QCoro::Task<> TeachersCommunityFeedPage::refresh() {
  restartLiveQuery();
  if (const auto hostRefresh = options_.refresh) co_await hostRefresh();
}

void TeachersCommunityFeedPage::restartLiveQuery() {
  live_.remove();
  liveTextDated_.remove();
  storeDated_.reset();
  textDated_.reset();
  // Posts are dated by the store's time; older ones carry the text their device wrote. The store
  // orders times and texts apart (every time before every text), so each kind is its own live
  // list, newest first, and the page merges them.
  const auto listen = [this](bool storeDated) {
    const Json from = storeDated ? Timestamp::fromMicros(0).toJson() : Json("");
    return Cloud::documents()
        .collection(QLatin1String(community_post::collection))
        .where("createdAt", WhereOp::greaterThanOrEqual, from)
        .orderBy("createdAt", true)
        .limit(liveLimit)
        .snapshots(
            this, [this, storeDated](const QuerySnapshot &snap) { onSnapshot(storeDated, snap); },
            [this](const CloudError &e) {
              qCWarning(lcCommunityScreens).noquote()
                  << QStringLiteral("TeachersCommunityFeedPage live error: ") + e.text();
              queryError_ = cloud_error_text::sentence(e);
              redraw();
            });
  };
  live_ = listen(true);
  liveTextDated_ = listen(false);
  redraw();
}

void TeachersCommunityFeedPage::onSnapshot(bool storeDated, const QuerySnapshot &snapshot) {
  (storeDated ? storeDated_ : textDated_) = snapshot.docs;
  std::vector<DocumentSnapshot> docs = storeDated_.value_or(std::vector<DocumentSnapshot>{});
  if (textDated_) docs.insert(docs.end(), textDated_->begin(), textDated_->end());
  std::stable_sort(docs.begin(), docs.end(), [](const DocumentSnapshot &a, const DocumentSnapshot &b) {
    return community_post::createdTime(a.data) > community_post::createdTime(b.data);
  });
  if (docs.size() > static_cast<size_t>(liveLimit)) docs.resize(liveLimit);
  QList<CommunityPost> posts;
  for (const DocumentSnapshot &d : docs) posts << CommunityPost::fromJson(d.data, d.id);
  snapshotPosts_ = posts;
  queryError_.clear();
  // What the cloud sent replaces the counts the page showed after its own likes.
  likeCounts_.clear();
  // The cache and the followed-teacher check follow what the cloud sent, not each redraw (a
  // like, a block or a tag change redraws without anything new to save).
  QList<Json> toCache;
  for (const CommunityPost &p : posts) {
    if (deleted_.contains(p.id)) continue;
    Json withId = p.toJson();
    withId["id"] = json::toStd(p.id);
    // The device keeps the date as text, whichever form the store holds.
    if (!p.createdAt.isEmpty()) withId["createdAt"] = json::toStd(p.createdAt);
    toCache << withId;
  }
  // Saving and the check run after the frame is drawn.
  QTimer::singleShot(0, this, [toCache, followed = followed_] {
    FeedCacheService::savePosts(toCache);
    runDetached(InAppNotificationService::checkFollowedTeachersPosts(followed, toCache));
  });
  redraw();
}

FeedViewer TeachersCommunityFeedPage::viewer() const {
  FeedViewer v;
  v.signedIn = TeacherAuthService::currentUser().has_value();
  v.countsAsTeacher = TeacherAuthService::currentProfileNotifier().value().has_value() || UserRoleService::isTeacher();
  const auto &grade = GradePreferenceService::currentGradeNotifier().value();
  if (grade) v.preferredGradeTitle = grade->gradeTitle;
  return v;
}

QList<CommunityPost> TeachersCommunityFeedPage::buildList() const {
  QList<CommunityPost> posts;
  if (!snapshotPosts_) {
    // The cache keeps each post's id under "id".
    for (const Json &p : FeedCacheService::cachedPosts()) {
      const CommunityPost post = CommunityPost::fromJson(p, community_post::text(p, "id"));
      if (!post.id.isEmpty() && !deleted_.contains(post.id)) posts << post;
    }
    return posts;
  }
  for (const CommunityPost &p : *snapshotPosts_)
    if (!deleted_.contains(p.id)) posts << p;
  return posts;
}

void TeachersCommunityFeedPage::redraw() {
  if (redrawQueued_) return;
  redrawQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    redrawQueued_ = false;
    const int scrolled = scroll_->verticalScrollBar()->value();
    community_ui::clearLayout(list_);
    const QList<CommunityPost> all = buildList();
    if (all.isEmpty() && !snapshotPosts_) {
      list_->addWidget(community_ui::caption(queryError_.isEmpty()
                                                 ? QStringLiteral(u"جاري تحميل المنشورات...")
                                                 : QStringLiteral(u"تعذر تحميل المنشورات: ") + queryError_,
                                             this));
      shown_.clear();
      placeCards();
      return;
    }
    shown_ = feed_visibility::filter(all, viewer(), deleted_, selectedTag_);
    placeCards();
    if (shown_.isEmpty()) {
      const bool myGradeTag = selectedTag_.kind == FeedTag::Kind::myGrade;
      const bool myGrade = myGradeTag && !viewer().preferredGradeTitle.isEmpty();
      auto *empty = community_ui::wrappedText(
          (myGrade
               ? QStringLiteral(u"لا توجد منشورات خاصة بـ ") + viewer().preferredGradeTitle + QStringLiteral(u" بعد")
               : QStringLiteral(u"لا توجد منشورات في هذا التصنيف بعد")) +
              QStringLiteral("\n") +
              (myGradeTag ? QStringLiteral(u"يمكنك تغيير الصف الدراسي المفضل لعرض منشورات المراحل الأخرى.")
                          : QStringLiteral(u"تابع الساحة باستمرار ليصلك أحدث النصائح والمذكرات من المعلمين.")),
          this, TextRole::body);
      empty->setObjectName(QStringLiteral("emptyFeed"));
      empty->setAlignment(Qt::AlignCenter);
      list_->addWidget(empty);
    }
    scroll_->verticalScrollBar()->setValue(scrolled);
  });
}

QString TeachersCommunityFeedPage::cardSignature(const CommunityPost &post) const {
  // Everything a card shows or decides with: a card is rebuilt only when one of these changed.
  const auto user = TeacherAuthService::currentUser();
  QString key = post.id + QLatin1Char('|') + json::dumpText(post.stored);
  key += liked_.contains(post.id) ? QStringLiteral("|L") : QStringLiteral("|-");
  key += QString::number(shownLikes(post));
  key += SavedPostsService::savedIdsNotifier().value().contains(post.id) ? QStringLiteral("S") : QStringLiteral("-");
  key += ReportService::isPostReported(post.id) ? QStringLiteral("R") : QStringLiteral("-");
  key += PasscodePostService::isUnlocked(post.id) ? QStringLiteral("U") : QStringLiteral("-");
  // A locked part that arrives, changes or goes draws the posts with one again.
  if (post.hasLockedContent())
    key += QStringLiteral("|P") + QString::number(LockedPostContent::changesNotifier().value());
  key += followed_.contains(post.teacherKey) ? QStringLiteral("F") : QStringLiteral("-");
  return key + QLatin1Char('|') + (user ? user->uid : QString());
}

int TeachersCommunityFeedPage::drawnCardCount() const { return cardModel_->rowCount(); }

void TeachersCommunityFeedPage::placeCards() {
  // A card is built again only when what it shows changed; the others are taken as the list
  // holds them now, with their layouts, their loaded pictures and their widgets.
  std::vector<FeedCard> cards;
  cards.reserve(static_cast<size_t>(shown_.size()));
  QHash<QString, QString> signatures;
  QSet<QWidget *> held;
  for (const CommunityPost &e : shown_) {
    const QString signature = cardSignature(e);
    const int row = cardModel_->rowOf(e.id);
    FeedCard card = row >= 0 && signatures_.value(e.id) == signature
                        ? cardModel_->card(row)
                        : feed_card_builder::build(this, e, unfolded_.value(e.id, 1), cardList_->viewport());
    signatures.insert(e.id, signature);
    for (QWidget *widget : feed_card_layout::widgetsOf(card))
      if (widget) held.insert(widget);
    cards.push_back(std::move(card));
  }
  // The widgets of the cards that went or were built again go with them.
  for (const FeedCard &old : cardModel_->cards())
    for (QWidget *widget : feed_card_layout::widgetsOf(old)) {
      if (!widget || held.contains(widget)) continue;
      widget->hide();
      widget->deleteLater();
    }
  signatures_ = signatures;
  // The list takes its width before its cards are laid out, so each text is laid out once, at
  // the width it keeps.
  if (!cards.empty() && cardList_->isHidden()) {
    cardList_->show();
    body_->layout()->activate();
  }
  cardList_->setVisible(!cards.empty());
  cardModel_->setCards(std::move(cards));
  cardList_->placeCardWidgets();
  const int selecting = selecting_ ? cardModel_->rowOf(selectingId_) : -1;
  if (selecting >= 0 && cardModel_->card(selecting).shows(FeedCardPart::body))
    cardList_->placeOverPart(selecting_, selecting, static_cast<int>(FeedCardPart::body));
  else
    closeTextSelection();
}

void TeachersCommunityFeedPage::selectText(const QString &postId) {
  closeTextSelection();
  const int row = cardModel_->rowOf(postId);
  if (row < 0) return;
  // The painted text cannot be selected: a label with the same text takes its place until the
  // cards are drawn without it.
  QLabel *label = textLabel(cardModel_->card(row).bodyShown, TextRole::body, cardList_->viewport(), true);
  label->setObjectName(QStringLiteral("postBody"));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeading);
  label->setAutoFillBackground(true);
  AppTheme::follow(label, [label] {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, AppTheme::current().surface);
    label->setPalette(palette);
  });
  label->setProperty("postId", postId);
  selecting_ = label;
  selectingId_ = postId;
  cardList_->placeOverPart(label, row, static_cast<int>(FeedCardPart::body));
  label->setFocus(Qt::OtherFocusReason);
}

void TeachersCommunityFeedPage::closeTextSelection() {
  if (selecting_) {
    selecting_->hide();
    selecting_->deleteLater();
  }
  selecting_ = nullptr;
  selectingId_.clear();
}

void TeachersCommunityFeedPage::unfoldText(const QString &postId, int parts) {
  if (selectingId_ == postId) closeTextSelection();
  unfolded_.insert(postId, parts);
  cardModel_->updateCard(cardModel_->rowOf(postId),
                         [parts](FeedCard &card) { feed_card_builder::unfold(card, parts); });
}

void TeachersCommunityFeedPage::onCardPart(const QString &postId, FeedCardPart part) {
  const int row = cardModel_->rowOf(postId);
  if (row < 0) return;
  const FeedCard card = cardModel_->card(row);
  const CommunityPost &post = card.post;
  switch (part) {
    case FeedCardPart::avatar:
    case FeedCardPart::author:
    case FeedCardPart::teacherPage:
      community_ui::openTeacherPage(this, card.authorName);
      break;
    case FeedCardPart::options:
      showPostOptions(post);
      break;
    case FeedCardPart::body:
      selectText(postId);
      break;
    case FeedCardPart::more:
      if (!card.bodyWhole) unfoldText(postId, card.bodyParts + 1);
      break;
    case FeedCardPart::less:
      unfoldText(postId, 1);
      break;
    case FeedCardPart::readNote:
      openAttachedPdf(post.attachedPostId, post.attachedPdfUrl);
      break;
    case FeedCardPart::lockButton:
      if (card.kind == FeedCardKind::followersLock)
        runDetached(followFromLockCard(postAuthorKey(post), card.authorName));
      else
        runDetached(unlockPasscodePost(post));
      break;
    case FeedCardPart::showPost:
      ReportService::unhidePost(postId);
      redraw();
      break;
    case FeedCardPart::like:
      runDetached(toggleLike(post));
      break;
    case FeedCardPart::comments:
      openComments(post);
      break;
    case FeedCardPart::save:
      runDetached(toggleSavedPost(this, post));
      break;
    case FeedCardPart::share:
      sharePost(post);
      break;
    default:
      break;
  }
}

void TeachersCommunityFeedPage::setSelectedTag(const FeedTag &tag) {
  selectedTag_ = tag;
  redraw();
}

QString TeachersCommunityFeedPage::viewerName() const {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) return {};
  return !profile->claimedTeacherName.trimmed().isEmpty() ? profile->claimedTeacherName.trimmed()
                                                          : profile->displayName.trimmed();
}

bool TeachersCommunityFeedPage::viewerIsAuthor(const CommunityPost &post) const {
  const auto user = TeacherAuthService::currentUser();
  // Rights go by account: only the account that published the post is its author.
  return user && !post.authorUid.isEmpty() && post.authorUid == user->uid;
}

QWidget *TeachersCommunityFeedPage::buildComposerBanner() {
  auto *holder = new QWidget(this);
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto fill = [this, layout] {
    community_ui::clearLayout(layout);
    const auto &profile = TeacherAuthService::currentProfileNotifier().value();
    if (!profile) {
      // The way in for a student who was handed an exam's code or link.
      auto *strip = community_ui::flatButton(QString(), this, QStringLiteral("quiz"));
      strip->setObjectName(QStringLiteral("joinExamStrip"));
      const QString line =
          QStringLiteral(u"عندك كود أو رابط اختبار إلكتروني من معلمك؟ ادخل وحلّه الآن ونافس على المركز الأول");
      strip->setToolTip(line);
      strip->setText(strip->fontMetrics().elidedText(line, Qt::ElideRight, 760) + QStringLiteral(u"  ←"));
      // A tinted bar in the brand's navy, lifted in the dark mode so the link stays readable.
      applyAccentLook(strip, QColor(BrandColors::navy), AccentLook::tinted, QStringLiteral("quiz"), 12,
                      AccentPadding::roomy);
      setTextOnReadingSide(strip);
      connect(strip, &QPushButton::clicked, this, [this] { runDetached(OnlineExamJoinByCodeSheet::show(this)); });
      layout->addWidget(strip);
      return;
    }
    QFrame *card = community_ui::card(this, QStringLiteral("composerBanner"));
    auto *v = static_cast<QVBoxLayout *>(card->layout());
    auto *prompt = community_ui::flatButton(QStringLiteral(u"بماذا تنصح طلابك اليوم ") +
                                                TeachersService::formatGreeting(viewerName()) +
                                                QStringLiteral(u"؟ اكتب منشوراً أو أنشئ اختباراً..."),
                                            card, QStringLiteral("edit"));
    prompt->setObjectName(QStringLiteral("composerPrompt"));
    setTextOnReadingSide(prompt);
    connect(prompt, &QPushButton::clicked, this, [this] { openComposer(); });
    v->addWidget(prompt);
    auto *row = new QHBoxLayout;
    auto *post = community_ui::flatButton(QStringLiteral(u"منشور"), card, QStringLiteral("article"));
    post->setObjectName(QStringLiteral("composePost"));
    auto *photo = community_ui::flatButton(QStringLiteral(u"صورة"), card, QStringLiteral("add"));
    photo->setObjectName(QStringLiteral("composePhoto"));
    auto *exam = community_ui::flatButton(QStringLiteral(u"اختبار إلكتروني"), card, QStringLiteral("quiz"));
    exam->setObjectName(QStringLiteral("composeOnlineExam"));
    connect(post, &QPushButton::clicked, this, [this] { openComposer(); });
    connect(photo, &QPushButton::clicked, this, [this] { openComposer(true); });
    connect(exam, &QPushButton::clicked, this, [] { post_actions::openOnlineExamBuilder(); });
    row->addWidget(post);
    row->addWidget(photo);
    row->addWidget(exam);
    row->addStretch();
    v->addLayout(row);
    layout->addWidget(card);
  };
  fill();
  TeacherAuthService::currentProfileNotifier().listen(holder, fill);
  return holder;
}

QWidget *TeachersCommunityFeedPage::buildTagBar() {
  auto *bar = new QScrollArea(this);
  bar->setObjectName(QStringLiteral("feedTags"));
  bar->setFrameShape(QFrame::NoFrame);
  bar->setWidgetResizable(true);
  bar->setFixedHeight(52);
  bar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *holder = new QWidget(bar);
  auto *row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  bar->setWidget(holder);
  auto fill = [this, row, holder] {
    community_ui::clearLayout(row);
    const FeedViewer v = viewer();
    QStringList labels;
    QList<FeedTag> tags;
    for (const FeedTag &tag : feed_visibility::tags()) {
      if (tag.kind == FeedTag::Kind::myGrade) {
        if (v.countsAsTeacher) continue;
        const auto &grade = GradePreferenceService::currentGradeNotifier().value();
        labels << (grade ? QStringLiteral(u"صفي: ") + grade->shortLabel : QStringLiteral(u"حدد صفك"));
      } else {
        labels << tag.label();
      }
      tags << tag;
    }
    auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, holder);
    chips->setObjectName(QStringLiteral("tagChips"));
    FeedTag shownTag = selectedTag_;
    if (v.countsAsTeacher && shownTag.kind == FeedTag::Kind::myGrade) shownTag = FeedTag{};
    chips->setSelected({static_cast<int>(tags.indexOf(shownTag))});
    connect(chips, &ChoiceChips::selectionChanged, this, [this, tags](const QList<int> &s) {
      if (s.isEmpty()) return;
      const FeedTag &tag = tags[s.first()];
      if (tag.kind == FeedTag::Kind::myGrade && !GradePreferenceService::currentGradeNotifier().value()) {
        runDetached([](QPointer<TeachersCommunityFeedPage> page) -> QCoro::Task<> {
          const auto chosen = co_await GradePickerSheet::pick(page);
          if (page && chosen) page->setSelectedTag(FeedTag{FeedTag::Kind::myGrade, {}});
        }(this));
        return;
      }
      setSelectedTag(tag);
    });
    row->addWidget(chips);
    auto *byCode = community_ui::flatButton(QStringLiteral(u"دخول بكود"), holder, QStringLiteral("quiz"));
    byCode->setObjectName(QStringLiteral("joinByCodeChip"));
    connect(byCode, &QPushButton::clicked, this, [this] { runDetached(OnlineExamJoinByCodeSheet::show(this)); });
    row->addWidget(byCode);
    row->addStretch();
  };
  fill();
  GradePreferenceService::currentGradeNotifier().listen(holder, fill);
  TeacherAuthService::currentProfileNotifier().listen(holder, fill);
  UserRoleService::currentRoleNotifier().listen(holder, fill);
  return bar;
}

QCoro::Task<> TeachersCommunityFeedPage::toggleLike(CommunityPost post) {
  const bool liking = !liked_.contains(post.id);
  const int count = post_actions::countAfterLike(shownLikes(post), liking, 999999);
  co_await post_actions::toggleLike(this, post, liking, markLiked(post.id, liking, count));
}

int TeachersCommunityFeedPage::shownLikes(const CommunityPost &post) const {
  const auto local = likeCounts_.constFind(post.id);
  return local != likeCounts_.cend() ? *local : PostCardHost::shownLikes(post);
}

// Outside the coroutines: g++ 12 copies a coroutine's parameters into a lambda made inside it
// without their reference counts.
std::function<void()> TeachersCommunityFeedPage::markLiked(const QString &postId, bool liking, int count) {
  QPointer<TeachersCommunityFeedPage> self(this);
  return [self, postId, liking, count] {
    if (!self) return;
    self->likeCounts_.insert(postId, count);
    if (liking)
      self->liked_.insert(postId);
    else
      self->liked_.remove(postId);
    self->redraw();
  };
}

std::function<void(bool)> TeachersCommunityFeedPage::markDeleted(const QString &postId) {
  QPointer<TeachersCommunityFeedPage> self(this);
  return [self, postId](bool hidden) {
    if (!self) return;
    if (hidden)
      self->deleted_.insert(postId);
    else
      self->deleted_.remove(postId);
    self->redraw();
  };
}

QCoro::Task<> TeachersCommunityFeedPage::followFromLockCard(QString authorKey, QString authorName) {
  QPointer<TeachersCommunityFeedPage> self(this);
  co_await post_actions::followAuthor(this, authorKey, authorName);
  if (!self) co_return;
  followed_.insert(authorKey);
  redraw();
}

QCoro::Task<> TeachersCommunityFeedPage::unlockPasscodePost(CommunityPost post) {
  QPointer<TeachersCommunityFeedPage> self(this);
  if (co_await post_actions::unlock(this, post) && self) redraw();
}

void TeachersCommunityFeedPage::openComments(const CommunityPost &post) { post_actions::openComments(this, post); }

void TeachersCommunityFeedPage::sharePost(const CommunityPost &post) {
  runDetached(post_actions::share(this, post, true));
}

void TeachersCommunityFeedPage::openAttachedPdf(const QString &fileId, const QString &url) {
  openAttachedNote(this, options_.posts, options_.favoriteIds, fileId, url);
}

namespace {
enum class PostOption { edit, remove, report, block };
}

void TeachersCommunityFeedPage::showPostOptions(const CommunityPost &post) {
  const bool author = viewerIsAuthor(post);
  QVBoxLayout *column = nullptr;
  QWidget *panel = community_ui::sheetPanel(
      author ? QStringLiteral(u"خيارات منشورك")
             : QStringLiteral(u"خيارات منشور أ/ ") + TeachersService::cleanAuthorName(post.teacherName),
      &column);
  auto add = [&](const QString &label, const char *name, PostOption option, const QString &icon) {
    auto *b = community_ui::flatButton(label, panel, icon);
    b->setObjectName(QString::fromLatin1(name));
    setTextOnReadingSide(b, ButtonPadding::roomy);
    connect(b, &QPushButton::clicked, panel, [panel, option] { BottomSheet::finish<PostOption>(panel, option); });
    column->addWidget(b);
  };
  if (author) {
    add(QStringLiteral(u"تعديل المنشور"), "editPost", PostOption::edit, QStringLiteral("edit"));
    add(QStringLiteral(u"حذف المنشور نهائياً"), "deletePost", PostOption::remove, QStringLiteral("delete"));
  } else {
    add(QStringLiteral(u"الإبلاغ عن محتوى غير لائق"), "reportPost", PostOption::report, QStringLiteral("warning"));
    if (TeacherAuthService::isLoggedIn())
      add(QStringLiteral(u"حظر هذا المستخدم"), "blockAuthor", PostOption::block, QStringLiteral("close"));
  }
  runDetached([](QPointer<TeachersCommunityFeedPage> page, QWidget *content, CommunityPost post) -> QCoro::Task<> {
    if (!page) co_return;
    const auto choice = co_await BottomSheet::show<PostOption>(page->window(), content);
    if (!page || !choice) co_return;
    switch (*choice) {
      case PostOption::edit:
        co_await page->editPost(post);
        break;
      case PostOption::remove: {
        const QString id = post.id, examId = post.onlineExamId;
        co_await page->confirmDelete(id, examId);
        break;
      }
      case PostOption::report:
        co_await page->reportPost(post);
        break;
      case PostOption::block:
        co_await page->blockAuthor(post);
        break;
    }
  }(this, panel, post));
}

void TeachersCommunityFeedPage::openComposer(bool autoPickImage) {
  if (publishing_) return;
  runDetached(publish(autoPickImage));
}

QCoro::Task<> TeachersCommunityFeedPage::publish(bool autoPickImage) {
  QPointer<TeachersCommunityFeedPage> self(this);
  publishing_ = true;
  co_await post_actions::compose(this, autoPickImage, options_.posts);
  if (self) publishing_ = false;
}

QCoro::Task<> TeachersCommunityFeedPage::editPost(CommunityPost post) {
  co_await post_actions::edit(this, post, options_.posts);
}

QCoro::Task<> TeachersCommunityFeedPage::confirmDelete(QString postId, QString examId) {
  co_await post_actions::confirmDelete(this, postId, examId, false, markDeleted(postId));
}

QCoro::Task<> TeachersCommunityFeedPage::reportPost(CommunityPost post) {
  QPointer<TeachersCommunityFeedPage> self(this);
  const QString authorName = post.teacherName;
  if (co_await post_actions::report(this, post, authorName) && self) redraw();
}

QCoro::Task<> TeachersCommunityFeedPage::blockAuthor(CommunityPost post) {
  QPointer<TeachersCommunityFeedPage> self(this);
  if (co_await post_actions::blockAuthor(this, post) && self) redraw();
}

QCoro::Task<> TeachersCommunityFeedPage::openTargetPostById(QString postId, bool openCommentsToo) {
  QPointer<TeachersCommunityFeedPage> self(this);
  DocumentSnapshot snap;
  try {
    const DocumentReference ref = Cloud::documents().collection(QLatin1String(community_post::collection)).doc(postId);
    snap = co_await ref.get();
  } catch (const std::exception &e) {
    // Told below: a post that cannot be read is reported as not found.
    qCWarning(lcCommunityScreens).noquote()
        << QStringLiteral("TeachersCommunityFeedPage openTargetPostById error: ") + QString::fromUtf8(e.what());
  }
  if (!self) co_return;
  if (!snap.exists) {
    SnackBar::show(QStringLiteral(u"تعذر العثور على المنشور المطلوب"));
    co_return;
  }
  CommunityPost post = CommunityPost::fromJson(snap.data, snap.id);
  if (const std::optional<CommunityPost> opened = LockedPostContent::opened(post, viewerIsAuthor(post))) post = *opened;
  // What a code guards shows here only as it does on the post's card: once opened.
  const bool locked = (post.hasLockedContent() && post.lockedKey.isEmpty()) ||
                      (post.hasInlinePasscode() && !PasscodePostService::isUnlocked(post.id) && !viewerIsAuthor(post));
  if (openCommentsToo) {
    openComments(post);
    co_return;
  }
  enum Next { stay, comments, teacherPage, note };
  const QString name = post.teacherName.trimmed().isEmpty() ? QStringLiteral(u"معلم") : post.teacherName;
  QVBoxLayout *column = nullptr;
  QWidget *panel = community_ui::sheetPanel(QString(), &column);
  auto *header = new QHBoxLayout;
  const QString photo = TeachersService::getPhotoUrl(name);
  header->addWidget(new TeacherAvatarWidget(photo.isEmpty() ? post.teacherPhoto : photo, 20, false, panel));
  auto *who = new QVBoxLayout;
  who->addWidget(community_ui::wrappedText(name, panel, TextRole::subtitle));
  who->addWidget(community_ui::caption(community_post::timeAgo(post.createdAt, QDateTime::currentDateTime()), panel));
  header->addLayout(who, 1);
  auto *close = community_ui::flatButton(QString(), panel, QStringLiteral("close"));
  close->setObjectName(QStringLiteral("closePostPreview"));
  close->setToolTip(QStringLiteral(u"إغلاق"));
  connect(close, &QPushButton::clicked, panel, [panel] { BottomSheet::finish<int>(panel, stay); });
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  if (locked) column->addWidget(community_ui::caption(QStringLiteral(u"🔒 هذا المنشور مقفل برمز سري"), panel));
  if (!locked && !post.text.isEmpty()) column->addWidget(community_ui::wrappedText(post.text, panel, TextRole::body));
  if (!locked && !post.images.isEmpty()) column->addWidget(new PostImagesGrid(post.images, 210, 210, panel));
  if (!locked && !post.attachedPdfTitle.trimmed().isEmpty()) {
    auto *pdf = new QPushButton(post.attachedPdfTitle.trimmed(), panel);
    pdf->setObjectName(QStringLiteral("previewAttachedNote"));
    applyAccentLook(pdf, QColor(ThemeAccents::alertRed), AccentLook::tinted, QStringLiteral("article"), 12,
                    AccentPadding::roomy);
    connect(pdf, &QPushButton::clicked, panel, [panel] { BottomSheet::finish<int>(panel, note); });
    column->addWidget(pdf);
  }
  column->addWidget(
      community_ui::caption(QStringLiteral(u"%1 إعجاب  •  %2 تعليق").arg(post.likes).arg(post.commentsCount), panel));
  auto *actions = new QHBoxLayout;
  auto *toComments = community_ui::filledButton(QStringLiteral(u"التعليقات (%1)").arg(post.commentsCount), panel);
  connect(toComments, &QPushButton::clicked, panel, [panel] { BottomSheet::finish<int>(panel, comments); });
  actions->addWidget(toComments, 1);
  auto *toPage = community_ui::flatButton(QStringLiteral(u"صفحة المعلم"), panel);
  toPage->setObjectName(QStringLiteral("previewTeacherPage"));
  connect(toPage, &QPushButton::clicked, panel, [panel] { BottomSheet::finish<int>(panel, teacherPage); });
  actions->addWidget(toPage, 1);
  column->addLayout(actions);
  const std::optional<int> next = co_await BottomSheet::show<int>(window(), panel);
  if (!self || !next) co_return;
  if (*next == comments) openComments(post);
  if (*next == teacherPage) community_ui::openTeacherPage(this, name);
  if (*next == note) openAttachedPdf(post.attachedPostId, post.attachedPdfUrl);
}

#include "moc_teachers_community_feed_page.cpp"
