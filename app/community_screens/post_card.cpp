/*
 * Builds the widget card of one post on a teacher's wall, along with the name, caption, save and
 * lock helpers that go with it. buildWallPostCard decides the form in a fixed order: the
 * followers' lock, then the viewer's own report, then what openedPost says about locked content;
 * only an open post gets its content and footer. Button handlers hold the host as a plain pointer,
 * so the PostCardHost has to outlive the cards it shows. A card is a snapshot: liked, saved,
 * followed and unlocked states are read while it is built, so a change appears only once it is
 * built again.
 */
#include "community_screens/post_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community/community_post.h"
#include "community/feed_local_state.h"
#include "community/locked_post_content.h"
#include "community_screens/community_widgets.h"
#include "community_screens/post_card_host.h"
#include "community_screens/post_image_widgets.h"
#include "community_screens/post_poll_widgets.h"
#include "online_exam_screens/online_exam_feed_card.h"
#include "online_exams/online_exam_summary.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/text_role.h"
#include "platform/ui/text_excerpt.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"
#include "community_screens/community_screens_log.h"

// Default for a host that keeps no count of its own; a stored counter of -2 shows as 0.
int PostCardHost::shownLikes(const CommunityPost &post) const { return std::max(0, post.likes); }

QString postAuthorName(const CommunityPost &post) {
  return post.teacherName.isEmpty() ? QStringLiteral(u"أستاذ المادة") : post.teacherName;
}

// Only a null key is derived from the name; a key that is empty but not null is returned as it is.
// A post with neither key nor name gets the key of the fallback name from postAuthorName.
QString postAuthorKey(const CommunityPost &post) {
  return post.teacherKey.isNull() ? TeachersService::teacherKey(postAuthorName(post)) : post.teacherKey;
}

// Empty parts are skipped before joining, so no separator is left dangling: a followers' post with
// a time and a grade but no code or badge gives three parts and two bullets.
QString postCaptionLine(const CommunityPost &post, const QString &when, const QString &badge) {
  QStringList bits;
  if (!when.isEmpty()) bits << when;
  if (post.isForTeachers()) bits << QStringLiteral(u"للمعلمين فقط");
  if (post.isForFollowers()) bits << QStringLiteral(u"للمتابعين");
  if (!post.targetGrade.isEmpty()) bits << post.targetGrade;
  if (post.hasPasscode()) bits << QStringLiteral(u"خاص برمز");
  if (!badge.isEmpty()) bits << badge;
  return bits.join(QStringLiteral("  •  "));
}

// Takes the post by value because the coroutine outlives the click that started it; a reference
// could dangle after the first co_await.
QCoro::Task<> toggleSavedPost(PostCardHost *page, CommunityPost post) {
  // The host is a plain pointer and can't tell that it has gone, so its widget is watched in its
  // place across the wait.
  QPointer<QWidget> alive(page->hostWidget());
  // The answer is the state after the toggle, true when the post is now saved, and it picks the
  // message below. The post's JSON goes along with its id.
  const bool now = co_await SavedPostsService::toggleSave(post.id, post.toJson());
  SnackBar::show(
      now ? QStringLiteral(u"تم حفظ المنشور في محفوظاتك") : QStringLiteral(u"تمت إزالة المنشور من المحفوظات"),
      SnackBarKind::info, SnackBar::shortDurationMs);
  // The message above appears even if the screen has closed meanwhile; only the redraw needs the
  // host alive.
  if (alive) page->redraw();
}

// Settles what a card may show, from the cheapest answer to the slowest: inline code, nothing
// locked, content already here, not allowed, and last a load. The returned post is the merged copy
// only when the locked part was found; otherwise it is the post as passed in.
OpenedPost openedPost(const CommunityPost &post, bool asAuthor) {
  using Lock = OpenedPost::Lock;
  // The || binds tighter than the ?:, so either a code accepted on this device or being the author
  // opens the post. Inline posts are settled here and never reach the loading below.
  if (post.hasInlinePasscode())
    return {post, PasscodePostService::isUnlocked(post.id) || asAuthor ? Lock::open : Lock::locked};
  if (!post.hasLockedContent()) return {post, Lock::open};
  if (std::optional<CommunityPost> merged = LockedPostContent::opened(post, asAuthor)) return {*merged, Lock::open};
  // Must come before load, so that a viewer without the right to open the post never starts a read
  // of its locked part.
  if (!LockedPostContent::mayOpen(post, asAuthor)) return {post, Lock::locked};
  // Reached on each build while the content is still missing, so a redraw passes here again. The
  // unfound check follows, turning a failed read into a final state instead of an endless opening
  // line.
  LockedPostContent::load(post, asAuthor);
  // What cannot be read stays locked, but to its author, who sees the post as stored.
  if (LockedPostContent::isUnfound(post.id)) return {post, asAuthor ? Lock::open : Lock::locked};
  return {post, Lock::opening};
}

namespace {

// What the header shows: the feed names the post's author, the wall the page's teacher.
struct HeaderLook {
  QString photo;
  QString name;
  bool verified = false;
  QString when;
  QString badge;
  // When false, the avatar is a plain picture, the name button gets no handler and the extra page
  // button is left out, whatever withTeacherPageButton says.
  bool opensTeacherPage = true;
  // A viewer who is not the author also gets a button to the author's page.
  bool withTeacherPageButton = false;
  bool withOptions = true;
};

// The author's picture; a tap on it opens the author's page where the header leads there.
QWidget *avatar(QWidget *row, const HeaderLook &look) {
  if (!look.opensTeacherPage) return new TeacherAvatarWidget(look.photo, 22, false, row);
  auto *button = community_ui::flatButton(QString(), row);
  button->setObjectName(QStringLiteral("postAuthorAvatar"));
  button->setCursor(Qt::PointingHandCursor);
  button->setToolTip(look.name);
  auto *box = new QHBoxLayout(button);
  box->setContentsMargins(0, 0, 0, 0);
  auto *picture = new TeacherAvatarWidget(look.photo, 22, false, button);
  // Without this the picture would take the click itself and the button around it would not fire.
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->addWidget(picture);
  // The button takes the size the picture has straight after construction, so it fits the avatar
  // and adds no margin around it.
  button->setFixedSize(picture->size());
  QObject::connect(button, &QPushButton::clicked, row,
                   [row, name = look.name] { community_ui::openTeacherPage(row, name); });
  return button;
}

// Builds the row of avatar, name over caption, and optional buttons. It is parented to the card
// but not placed; the caller adds it to the column. Handlers copy the name or the post, since the
// references passed in end with this call.
QWidget *header(PostCardHost *page, QWidget *card, const CommunityPost &post, const HeaderLook &look) {
  auto *row = new QWidget(card);
  auto *h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(avatar(row, look));
  auto *names = new QVBoxLayout;
  auto *nameButton = community_ui::flatButton(look.name + (look.verified ? QStringLiteral(u" ✔") : QString()), row);
  nameButton->setObjectName(QStringLiteral("postAuthor"));
  setTextOnReadingSide(nameButton);
  setTextRole(nameButton, TextRole::label);
  if (look.opensTeacherPage) {
    const QString name = look.name;
    QObject::connect(nameButton, &QPushButton::clicked, row, [row, name] { community_ui::openTeacherPage(row, name); });
  }
  names->addWidget(nameButton, 0, Qt::AlignLeading);
  names->addWidget(community_ui::caption(postCaptionLine(post, look.when, look.badge), row));
  // Stretch 1 gives the names the spare width and pushes the buttons to the far end.
  h->addLayout(names, 1);
  if (look.opensTeacherPage && look.withTeacherPageButton) {
    auto *teacherPage = community_ui::flatButton(QString(), row, QStringLiteral("person"));
    teacherPage->setObjectName(QStringLiteral("postTeacherPage"));
    teacherPage->setToolTip(QStringLiteral(u"صفحة المعلم"));
    QObject::connect(teacherPage, &QPushButton::clicked, row,
                     [row, name = look.name] { community_ui::openTeacherPage(row, name); });
    h->addWidget(teacherPage);
  }
  if (look.withOptions) {
    auto *options = community_ui::flatButton(QString(), row, QStringLiteral("more_vert"));
    options->setObjectName(QStringLiteral("postOptions"));
    options->setToolTip(QStringLiteral(u"خيارات المنشور"));
    QObject::connect(options, &QPushButton::clicked, row, [page, post] { page->showPostOptions(post); });
    h->addWidget(options);
  }
  return row;
}

// The shared lock panel for followers-only and passcode posts; the callers differ only in the
// words and in the action behind the button. The box is the connection's context, so the action
// can't run after the box is destroyed.
QWidget *lockBox(QWidget *card, const QString &message, const QString &button, std::function<void()> action) {
  auto *box = new QWidget(card);
  box->setObjectName(QStringLiteral("lockedPost"));
  auto *v = new QVBoxLayout(box);
  v->addWidget(community_ui::wrappedText(QStringLiteral(u"🔒 ") + message, box, TextRole::body));
  auto *b = community_ui::filledButton(button, box);
  b->setObjectName(QStringLiteral("unlockButton"));
  QObject::connect(b, &QPushButton::clicked, box, std::move(action));
  v->addWidget(b);
  return box;
}

// The fold of a post the viewer reported; "عرض المنشور" shows it for this run.
QWidget *reportedFold(PostCardHost *page, QFrame *card, QVBoxLayout *column, const QString &postId) {
  // Replaces the object name given by newCard, so a folded card can be told from a full one by
  // name.
  card->setObjectName(QStringLiteral("reportedPostCard"));
  column->addWidget(
      community_ui::wrappedText(QStringLiteral(u"🚩 تم إخفاء هذا المنشور بناءً على بلاغك."), card, TextRole::body));
  auto *show = community_ui::flatButton(QStringLiteral(u"عرض المنشور"), card);
  QObject::connect(show, &QPushButton::clicked, card, [page, postId] {
    ReportService::unhidePost(postId);
    page->redraw();
  });
  column->addWidget(show, 0, Qt::AlignLeading);
  return card;
}

// Shows the header and the lock in place of the content. The key and name are copied into the
// handler because the follow starts long after these references are gone.
QWidget *followersLock(PostCardHost *page, QFrame *card, QVBoxLayout *column, QWidget *head, const QString &key,
                       const QString &name) {
  column->addWidget(head);
  column->addWidget(
      lockBox(card, QStringLiteral(u"هذا المنشور متاح حصرياً لطلاب ومتابعي ") + TeachersService::formatAttribution(name),
              QStringLiteral(u"متابعة المعلم لقراءة المنشور"),
              [page, key, name] { runDetached(page->followFromLockCard(key, name)); }));
  return card;
}

// The post's own content, the same on the feed and on a wall.
void addContent(PostCardHost *page, QWidget *card, QVBoxLayout *column, const CommunityPost &post, bool ownerView) {
  if (!post.text.isEmpty()) {
    // A long stored post shows its first part: the feed lays out a bounded text per card, so
    // one outsized post never holds up the readers who scroll past it.
    auto *body = new TextExcerpt(post.text, card);
    QLabel *bodyLabel = body->label();
    bodyLabel->setObjectName(QStringLiteral("postBody"));
    setTextRole(bodyLabel, TextRole::body);
    bodyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
  }
  // The poll is optional and is dereferenced only after this test.
  if (post.poll) column->addWidget(new PostPollCard(post.id, *post.poll, card));
  if (post.onlineExamSummary) {
    try {
      // If reading the summary throws, addWidget is never reached and the column stays as it was,
      // so the content below still follows in order.
      column->addWidget(new OnlineExamFeedCard(OnlineExamSummary::fromMap(*post.onlineExamSummary), ownerView, card));
    } catch (const std::exception &e) {
      // A damaged exam summary costs only the exam's card; the post itself still shows.
      qCWarning(lcCommunityScreens).noquote()
          << "PostCard.examSummary error:" << QString::fromUtf8(e.what()) << "(shown: the post without its exam card)";
    }
  }
  // The title decides whether the note shows at all: a post with a file id or link but no title
  // gets no note row.
  const QString noteTitle = post.attachedPdfTitle;
  if (!noteTitle.isEmpty()) {
    auto *note = new QWidget(card);
    note->setObjectName(QStringLiteral("postNote"));
    auto *h = new QHBoxLayout(note);
    const QString grade = post.attachedPdfGrade;
    h->addWidget(community_ui::wrappedText(
                     QStringLiteral(u"📄 ") + noteTitle + (grade.isEmpty() ? QString() : QStringLiteral("\n") + grade),
                     note, TextRole::label),
                 1);
    auto *read = community_ui::filledButton(QStringLiteral(u"قراءة الآن"), note);
    // Only the two strings the reader needs are copied into the handler, not the whole post.
    const QString fileId = post.attachedPostId, url = post.attachedPdfUrl;
    QObject::connect(read, &QPushButton::clicked, note, [page, fileId, url] { page->openAttachedPdf(fileId, url); });
    h->addWidget(read);
    column->addWidget(note);
  }
  if (!post.images.isEmpty()) column->addWidget(new PostImagesGrid(post.images, 230, 225, card));
}

// Adds the like, comments, save and share row. The wall flag changes only wording: share gets a
// text label, and a post without comments reads as an invitation instead of a count.
void addFooter(PostCardHost *page, QWidget *card, QVBoxLayout *column, const CommunityPost &post, bool wall) {
  const QString postId = post.id;
  auto *footer = new QHBoxLayout;
  const bool liked = page->isLiked(postId);
  // Clamped again here because shownLikes is virtual and a host's own version might return less
  // than 0.
  auto *like = community_ui::flatButton(QString::number(std::max(0, page->shownLikes(post))), card);
  like->setObjectName(QStringLiteral("likeButton"));
  applyAccentLook(like, liked ? AppTheme::current().danger : AppTheme::current().primary, AccentLook::text,
                  liked ? QStringLiteral("favorite") : QStringLiteral("favorite_outlined"), 8);
  // The handler can't wait for a coroutine, so the task is run detached; the same holds for
  // saving, following and unlocking.
  QObject::connect(like, &QPushButton::clicked, card, [page, post] { runDetached(page->toggleLike(post)); });
  const int commentCount = std::max(0, post.commentsCount);
  // On a wall, 0 comments gives the bare word and 3 gives the counted Arabic form; off the wall, 0
  // goes through arabicCount as well.
  const QString commentLabel =
      wall && commentCount == 0 ? QStringLiteral(u"تعليق") : arabicCount(commentCount, arabic_nouns::comment);
  auto *comments = community_ui::flatButton(commentLabel, card, QStringLiteral("forum"));
  comments->setObjectName(QStringLiteral("commentsButton"));
  QObject::connect(comments, &QPushButton::clicked, card, [page, post] { page->openComments(post); });
  const bool saved = SavedPostsService::savedIdsNotifier().value().contains(postId);
  auto *save = community_ui::flatButton(saved ? QStringLiteral(u"محفوظ") : QStringLiteral(u"حفظ"), card,
                                        QStringLiteral("check_circle"));
  save->setObjectName(QStringLiteral("saveButton"));
  QObject::connect(save, &QPushButton::clicked, card, [page, post] { runDetached(toggleSavedPost(page, post)); });
  auto *share = community_ui::flatButton(wall ? QStringLiteral(u"مشاركة") : QString(), card, QStringLiteral("share"));
  share->setObjectName(QStringLiteral("shareButton"));
  share->setToolTip(QStringLiteral(u"مشاركة المنشور"));
  QObject::connect(share, &QPushButton::clicked, card, [page, post] { page->sharePost(post); });
  footer->addWidget(like);
  footer->addWidget(comments);
  footer->addWidget(save);
  footer->addStretch();
  footer->addWidget(share);
  column->addLayout(footer);
}

using Lock = OpenedPost::Lock;

QWidget *openingLine(QWidget *card) {
  QLabel *line = community_ui::caption(QStringLiteral(u"🔓 جارٍ فتح المنشور..."), card);
  line->setObjectName(QStringLiteral("openingPost"));
  return line;
}

// Parents the card to the host's widget, so it is destroyed with the screen. The post's id is kept
// as a dynamic property, which lets a card be matched to its post without a class of its own.
QFrame *newCard(PostCardHost *page, const QString &postId, const char *name) {
  QFrame *card = community_ui::card(page->hostWidget(), QString::fromLatin1(name));
  card->setProperty("postId", postId);
  return card;
}
}  // namespace

QWidget *buildWallPostCard(PostCardHost *page, const CommunityPost &post, const WallCardIdentity &identity) {
  const QString postId = post.id;
  QFrame *card = newCard(page, postId, "wallPostCard");
  // The cast is unchecked: it holds only as long as community_ui::card gives its frame a
  // QVBoxLayout.
  auto *column = static_cast<QVBoxLayout *>(card->layout());

  HeaderLook look;
  look.name = identity.pageName;
  look.photo = identity.photo;
  look.verified = identity.verified;
  // The viewer is already on this teacher's page, so the header must not lead there again.
  look.opensTeacherPage = false;
  look.when = community_post::wallTimeAgo(post.createdAt, Clock::now());
  // Keeps the caption from losing its first part when no time text can be made from the creation
  // date.
  if (look.when.isEmpty()) look.when = QStringLiteral(u"منشور رسمي");
  // The follow is tested against the page's key, not the post's, so the lock, its button and the
  // name shown all refer to the same teacher. Someone who may manage the post skips the lock.
  if (post.isForFollowers() && !identity.mayManage && !page->follows(identity.pageKey)) {
    look.badge = QStringLiteral(u"لمتابعيني فقط");
    look.withOptions = false;
    return followersLock(page, card, column, header(page, card, post, look), identity.pageKey, identity.pageName);
  }
  // Comes before openedPost, so a folded post doesn't start loading its locked content; showing it
  // again triggers a redraw, which then goes past this line.
  if (ReportService::isPostReported(postId)) return reportedFold(page, card, column, postId);
  if (post.isPinned) {
    QLabel *pinned = community_ui::caption(QStringLiteral(u"📌 منشور مثبّت من المعلم"), card);
    pinned->setObjectName(QStringLiteral("pinnedBanner"));
    column->addWidget(pinned);
  }
  // The right to manage the post counts as authorship here, so a manager sees it without entering
  // the code.
  const OpenedPost opened = openedPost(post, identity.mayManage);
  // Options are held back only while the content is being read; a post locked by a code keeps
  // them.
  if (opened.lock == Lock::opening) look.withOptions = false;
  column->addWidget(header(page, card, opened.post, look));
  if (opened.lock == Lock::locked) {
    // The handler passes on the post as stored, since in the locked state there is no merged copy.
    column->addWidget(lockBox(card, QStringLiteral(u"هذا المنشور مقفل برمز سري خاص بطلاب أ/ ") + identity.pageName,
                              QStringLiteral(u"إدخال الرمز السري لعرض المحتوى"),
                              [page, post] { runDetached(page->unlockPasscodePost(post)); }));
    return card;
  }
  if (opened.lock == Lock::opening) {
    column->addWidget(openingLine(card));
    return card;
  }
  // From here on the merged post is used, so the text, pictures and footer actions work with the
  // unlocked content, not the stored shell.
  addContent(page, card, column, opened.post, identity.mayManage);
  addFooter(page, card, column, opened.post, true);
  return card;
}
