/*
 * Shows the comments of one post in a bottom sheet and lets the viewer write, answer, delete,
 * report or block. open() checks for a block by the teacher first, and the constructor then builds
 * the controls and starts a live query. Snapshots replace comments_ and rebuild() redraws the
 * whole list from it, so adding and deleting just write to the store and leave the list to the
 * next snapshot. Blocking and reporting call rebuild() themselves. The place_ value switches
 * names, badges, hints and rights between the feed and a teacher's page.
 */
#include "community_screens/post_comments_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "community/community_access_rules.h"
#include "community/community_post.h"
#include "community/feed_local_state.h"
#include "community/post_comment.h"
#include "community/post_store.h"
#include "community/teacher_moderation_service.h"
#include "community/writer_identity.h"
#include "community_screens/community_widgets.h"
#include "community_screens/moderation_dialogs.h"
#include "platform/core/text_limits.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "community_screens/community_screens_log.h"
#include "platform/ui/sheet_frame.h"
#include "services/services_preference_keys.h"
#include "platform/ui/text_role.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icon_badge.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_excerpt.h"
#include "services/in_app_notification_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teacher_submission_service.h"
#include "services/device_state_scope.h"
#include "platform/ui/typed_length.h"
#include "services/community_role.h"

// The order of the labels carries meaning: showStudentName() and send() take the last entry as the
// parent, and the constructor falls back to index 2. A label added at the end would become the
// parent choice.
const QStringList &PostCommentsSheet::gradeLabels() { return PostComment::gradeLabels(); }

namespace {
// A negative stored count is shown as 0.
QString titleFor(int comments) { return QStringLiteral(u"التعليقات والمناقشات (%1)").arg(std::max(0, comments)); }

constexpr int kNewestOnATeacherPage = 50;

// The teacher the block checks and the notice name: the post's on the feed, the page's on a
// teacher's page (with the page's account for a post that names none).
struct PostTeacher {
  QString key, name, uid;
};
// On a teacher's page the key and name come from the page, but the post's own account goes before
// the page's. With a page account "t7", a post by "a3" yields "a3" and a post without an account
// yields "t7".
PostTeacher teacherOf(const CommunityPost &post, const CommentsPlace &place) {
  if (!place.onTeacherPage) return {post.teacherKey, post.teacherName, post.authorUid};
  return {place.pageKey, place.pageName, post.authorUid.isEmpty() ? place.pageUid : post.authorUid};
}

// Asked by open() before the sheet appears and again by send(), so a block made while the sheet is
// open still stops a new comment.
QCoro::Task<bool> blockedByPostTeacher(const CommunityPost &post, const CommentsPlace &place) {
  const PostTeacher teacher = teacherOf(post, place);
  return TeacherModerationService::isMeBlockedByTeacher(teacher.key, teacher.name, teacher.uid);
}

// Fills the notice for the teacher from the post, the comment's text and the id the store
// returned. send() gets here after the write has succeeded, so a comment that failed to be stored
// raises no notice.
InteractionNotice commentNotice(const CommunityPost &post, const CommentsPlace &place, const QString &comment,
                                const QString &commentId) {
  const PostTeacher teacher = teacherOf(post, place);
  return InteractionNotice{teacher.uid, post.id, teacher.key, teacher.name, QStringLiteral("comment"),
                           post.text,   comment, commentId};
}
}  // namespace

QCoro::Task<> PostCommentsSheet::open(QWidget *context, CommunityPost post, CommentsPlace place) {
  // The screen can be closed during the block check. The QPointer then turns null and the sheet is
  // not opened on a deleted widget.
  QPointer<QWidget> screen(context);
  const bool blocked = co_await blockedByPostTeacher(post, place);
  if (!screen) co_return;
  if (blocked) {
    SnackBar::show(QStringLiteral(u"لا يمكنك عرض أو إضافة تعليقات على منشورات هذا المعلم"));
    co_return;
  }
  co_await BottomSheet::show<bool>(context, new PostCommentsSheet(post, place));
}

// post.id has to be read before post is moved from. Members are initialised in the order they are
// declared, not in the order written here, so postId_ must stay declared ahead of post_.
PostCommentsSheet::PostCommentsSheet(CommunityPost post, CommentsPlace place)
    : postId_(post.id), post_(std::move(post)), place_(std::move(place)) {
  setObjectName(QStringLiteral("postCommentsSheet"));
  QVBoxLayout *column = nullptr;
  SheetFrame *panel = community_ui::sheetPanel(titleFor(post_.commentsCount), &column);
  // Kept so that rebuild() can change the count in the title. Until the first snapshot it shows
  // the count stored with the post.
  title_ = panel->titleLabel();
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  QWidget *scroll = community_ui::scrollingColumn(panel, &list_);
  scroll->setMinimumHeight(320);
  column->addWidget(scroll, 1);
  replyBar_ = new QWidget(panel);
  replyBar_->setObjectName(QStringLiteral("replyBar"));
  auto *replyLine = new QHBoxLayout(replyBar_);
  replyLine->setContentsMargins(0, 0, 0, 0);
  replyLabel_ = new ElidedLabel(QString(), replyBar_);
  replyLine->addWidget(replyLabel_, 1);
  auto *clearReply = community_ui::flatButton(QString(), replyBar_, QStringLiteral("close"));
  clearReply->setObjectName(QStringLiteral("clearReply"));
  clearReply->setToolTip(QStringLiteral(u"إلغاء الرد"));
  connect(clearReply, &QPushButton::clicked, this, [this] { setReplyTarget({}); });
  replyLine->addWidget(clearReply);
  replyBar_->hide();
  column->addWidget(replyBar_);
  // The row with the shown name and the grade is made for viewers who are not teachers.
  // viewerName() and showStudentName() therefore test these widgets before using them.
  if (!viewerIsTeacher()) {
    auto *whoRow = new QWidget(panel);
    auto *who = new QHBoxLayout(whoRow);
    who->setContentsMargins(0, 0, 0, 0);
    // Never a typed name: what others read beside the comment is the writer's own profile's.
    shownAs_ = new QLabel(panel);
    shownAs_->setObjectName(QStringLiteral("commenterName"));
    setTextRole(shownAs_, TextRole::caption);
    grade_ = new QComboBox(panel);
    grade_->addItems(gradeLabels());
    // The grade saved at the last comment is selected again. indexOf() gives -1 for a grade that
    // is unset or no longer in the list, and the third entry is used then.
    const int stored = static_cast<int>(gradeLabels().indexOf(services_preferences::studentGradeTitle.get()));
    grade_->setCurrentIndex(stored >= 0 ? stored : 2);
    who->addWidget(shownAs_, 1);
    who->addWidget(grade_);
    column->addWidget(whoRow);
    // Connected after the items and the index are set, since both of those emit the same signal.
    // The direct call below then fills in the name once.
    connect(grade_, &QComboBox::currentIndexChanged, this, [this] { runDetached(showStudentName()); });
    runDetached(showStudentName());
  }
  auto *input = new QHBoxLayout;
  field_ = new QLineEdit(panel);
  field_->setObjectName(QStringLiteral("commentField"));
  field_->setPlaceholderText(viewerIsTeacher() ? place_.teacherHint() : place_.othersHint());
  auto *sendButton = community_ui::filledButton(QStringLiteral(u"إرسال"), panel);
  sendButton->setObjectName(QStringLiteral("sendComment"));
  input->addWidget(field_, 1);
  input->addWidget(sendButton);
  column->addLayout(input);
  connect(sendButton, &QPushButton::clicked, this, [this] { runDetached(send()); });
  connect(field_, &QLineEdit::returnPressed, this, [this] { runDetached(send()); });
  Query comments = Cloud::documents()
                       .collection(QStringLiteral("teachers_posts/") + postId_ + QStringLiteral("/comments"))
                       .orderBy("createdAt", true);
  // The limit works on the store's own order, before the sorting below, which can only rearrange
  // the comments that arrived.
  if (place_.onTeacherPage) comments = comments.limit(kNewestOnATeacherPage);
  live_ = comments.snapshots(
      this,
      [this](const QuerySnapshot &snap) {
        comments_ = snap;
        // The store orders its own times apart from the texts earlier comments
        // carry; newest first across both.
        std::stable_sort(comments_.docs.begin(), comments_.docs.end(),
                         [](const DocumentSnapshot &a, const DocumentSnapshot &b) {
                           return community_post::createdTime(a.data) > community_post::createdTime(b.data);
                         });
        loaded_ = true;
        rebuild();
      },
      [this](const CloudError &) {
        // A failed query counts as loaded with no comments. Otherwise the busy view would stay for
        // good.
        comments_ = {};
        loaded_ = true;
        rebuild();
      });
  // Shows the busy view while the first snapshot is on its way.
  rebuild();
}

// On the feed a teacher profile is enough. A teacher's page also asks for a signed-in account, so
// a profile without one is treated there as an ordinary reader.
bool PostCommentsSheet::viewerIsTeacher() const {
  const bool profile = TeacherAuthService::currentProfileNotifier().value().has_value();
  return place_.onTeacherPage ? profile && TeacherAuthService::currentUser().has_value() : profile;
}

// An empty name ends the reply: the bar is hidden and the usual hint returns. The close button and
// send() both use it that way. Focus moves to the field just when a target is set.
void PostCommentsSheet::setReplyTarget(const QString &name) {
  replyTo_ = name;
  replyLabel_->setText(QStringLiteral(u"↩ الرد على: ") + name);
  replyBar_->setVisible(!name.isEmpty());
  field_->setPlaceholderText(!name.isEmpty() ? QStringLiteral(u"اكتب ردك على ") + name + QStringLiteral("...")
                             : viewerIsTeacher() ? place_.teacherHint()
                                                 : place_.othersHint());
  if (!name.isEmpty()) field_->setFocus();
}

// A teacher's claimed name goes before the display name. For others it reads the bare name that
// showStudentName() left in the property, because the label's text has a prefix in front. It is
// empty until that lookup has finished.
QString PostCommentsSheet::viewerName() const {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (profile)
    return !profile->claimedTeacherName.trimmed().isEmpty() ? profile->claimedTeacherName.trimmed()
                                                            : profile->displayName.trimmed();
  return shownAs_ ? shownAs_->property("shownName").toString() : QString();
}

// The writer's profile name if there is one, else a general name for a parent or a student.
// showStudentName() and send() both call it, so the name announced above the field follows the
// same rule as the name stored. An empty uid stands for a viewer without an account of their own.
QCoro::Task<QString> PostCommentsSheet::studentShownName(QString uid, bool parent) const {
  const QString own = (co_await writer_identity::of(uid, false)).name.trimmed();
  if (!own.isEmpty()) co_return own;
  co_return parent ? writer_identity::unnamedParent() : place_.unnamedStudent();
}

QCoro::Task<> PostCommentsSheet::showStudentName() {
  QPointer<PostCommentsSheet> self(this);
  const bool parent = grade_ && grade_->currentIndex() == gradeLabels().size() - 1;
  const auto user = Cloud::auth().signedInUser();
  const QString name = co_await studentShownName(user ? user->uid : QString(), parent);
  // The lookup may outlast the sheet, so the guard is tested before a member is touched.
  if (!self || !shownAs_) co_return;
  shownAs_->setProperty("shownName", name);
  shownAs_->setText(QStringLiteral(u"يظهر تعليقك باسم: ") + name);
}

void PostCommentsSheet::rebuild() {
  // The rows are built anew on each call, so nothing may be kept in them between calls. The reply
  // target and the text being typed sit outside this list and survive a snapshot.
  community_ui::clearLayout(list_);
  if (!loaded_) {
    list_->addWidget(busyView(QStringLiteral("commentsLoading"), this));
    return;
  }
  // The count the sheet opened with follows the comments as they come and go (one just sent).
  if (title_) title_->setText(titleFor(int(comments_.docs.size())));
  QList<Json> shown;
  for (const DocumentSnapshot &c : comments_.docs) {
    PostComment comment = PostComment::fromDocument(c.id, c.data);
    // Comments by people the viewer has blocked get no row and don't enter the list used for reply
    // notices, though the title's count above still includes them.
    if (TeacherModerationService::isUserBlockedByMe(comment.storedAuthor())) continue;
    // The teacher's page shows the name stored with the comment, or the general word for a student
    // when none was stored. The feed keeps the name that fromDocument() worked out.
    if (place_.onTeacherPage)
      comment.name = comment.storedName.isEmpty() ? QStringLiteral(u"طالب") : comment.storedName;
    list_->addWidget(commentRow(comment, community_post::text(c.data, "createdAt")));
    // The document's id is held apart from its fields, so it is added to a copy for the reply
    // check below.
    Json withId = c.data;
    withId["id"] = json::toStd(c.id);
    shown << withId;
  }
  // Also reached when there are comments but the viewer has blocked all their writers.
  if (shown.isEmpty()) {
    auto *empty = community_ui::wrappedText(place_.emptyText(), this, TextRole::body);
    empty->setObjectName(QStringLiteral("noComments"));
    empty->setAlignment(Qt::AlignCenter);
    list_->addWidget(empty);
    return;
  }
  // Replies addressed to the viewer reach the inbox from the feed's sheet.
  const QString me = viewerName();
  // A viewer whose name isn't known yet is skipped, as replies are matched by name; a later
  // rebuild() tries again.
  if (!place_.onTeacherPage && !me.isEmpty())
    runDetached(InAppNotificationService::checkNewReplies(shown, me, postId_, post_.teacherName));
}

QWidget *PostCommentsSheet::authorLine(const PostComment &comment, const QString &createdAt, QWidget *row) {
  const QString name = comment.name;
  auto *line = new QWidget(row);
  auto *h = new QHBoxLayout(line);
  h->setContentsMargins(0, 0, 0, 0);
  // The comment's own badge stands unless one of the two teacher page cases replaces it: a
  // teacher's badge then depends on whether the name is claimed, and a student without a grade
  // gets the library badge.
  QString badge = comment.badge();
  if (place_.onTeacherPage && comment.writer == CommunityRole::teacher)
    badge = comment.nameClaimed ? QStringLiteral(u"معلم معتمد") : QStringLiteral(u"معلم");
  if (place_.onTeacherPage && comment.writer == CommunityRole::student && comment.grade.isEmpty())
    badge = QStringLiteral(u"طالب بالمكتبة");
  if (comment.writer == CommunityRole::teacher) {
    // The writer's own picture as the comment stored it (the store checked it is the writer's),
    // never one looked up by a name.
    auto *avatar = new TeacherAvatarWidget(comment.authorPhotoUrl, 16, false, line);
    h->addWidget(avatar);
    auto *nameButton = community_ui::flatButton(name + QStringLiteral("  •  ") + badge, line);
    nameButton->setObjectName(QStringLiteral("commentTeacherName"));
    setTextOnReadingSide(nameButton);
    // A claimed name reads as a label with its tick; any other name in the caption style.
    setTextRole(nameButton, comment.nameClaimed ? TextRole::label : TextRole::caption);
    // The row is the connection's context, so the captured pointer can't be used after the row is
    // deleted: the connection goes with it.
    connect(nameButton, &QPushButton::clicked, row, [row, name] { community_ui::openTeacherPage(row, name); });
    h->addWidget(nameButton, 0);
  } else {
    auto *avatar = new IconBadge(32, line);
    const QString initial = name.trimmed().left(1);
    // The badge shows the first character of the name, or a fixed letter for the place when the
    // name is blank.
    avatar->setMark(!initial.isEmpty() ? initial : (place_.onTeacherPage ? QStringLiteral("U") : QStringLiteral(u"ط")),
                    0, true);
    h->addWidget(avatar);
    h->addWidget(community_ui::wrappedText(name + QStringLiteral("  •  ") + badge, line, TextRole::label));
  }
  h->addStretch();
  if (place_.onTeacherPage && !createdAt.isEmpty()) {
    auto *age = community_ui::caption(community_post::timeAgo(createdAt, QDateTime::currentDateTime()), line);
    age->setObjectName(QStringLiteral("commentAge"));
    h->addWidget(age);
  }
  return line;
}

// Builds one row: author, reply line, text and the buttons this viewer may use. The handlers
// capture ids, names or copies and not a reference to the comment, because rebuild() holds it just
// for one turn of its loop.
QWidget *PostCommentsSheet::commentRow(const PostComment &comment, const QString &createdAt) {
  const QString commentId = comment.id;
  auto *row = new QWidget(this);
  row->setObjectName(QStringLiteral("commentRow"));
  auto *v = new QVBoxLayout(row);
  v->setContentsMargins(4, 4, 4, 4);
  // On the feed a reported comment is replaced by a short note, without text or actions. The
  // button takes the report's hiding back and redraws, and the same comment then passes this test
  // and appears in full.
  if (!place_.onTeacherPage && ReportService::isCommentReported(commentId)) {
    auto *h = new QHBoxLayout;
    h->addWidget(community_ui::caption(QStringLiteral(u"🚩 تم إخفاء هذا التعليق بناءً على بلاغك."), row), 1);
    auto *show = community_ui::flatButton(QStringLiteral(u"عرض"), row);
    connect(show, &QPushButton::clicked, this, [this, commentId] {
      ReportService::unhideComment(commentId);
      rebuild();
    });
    h->addWidget(show);
    v->addLayout(h);
    return row;
  }
  const QString name = comment.name;
  v->addWidget(authorLine(comment, createdAt, row));
  if (!comment.replyToAuthor.isEmpty())
    v->addWidget(community_ui::caption(QStringLiteral(u"رداً على ") + comment.replyToAuthor, row));
  // A long stored comment shows its first part, so the sheet opens at once.
  auto *excerpt = new TextExcerpt(comment.text, row);
  excerpt->label()->setObjectName(QStringLiteral("commentText"));
  setTextRole(excerpt->label(), TextRole::body);
  v->addWidget(excerpt);

  // Rights go by account: the writer's own comment, or any comment on the viewer's own post.
  const auto user = TeacherAuthService::currentUser();
  const QString uid = user ? user->uid : QString();
  // A non-empty uid is required because comments and posts can lack an account. Two empty ids
  // would compare as equal and hand the viewer rights over them.
  const bool asTeacher = viewerIsTeacher() && !uid.isEmpty();
  const bool own = asTeacher && comment.authorUid == uid;
  // Say teacher "t1" views a comment by "s4". On t1's own post the row offers delete and block; on
  // another teacher's post in the feed it offers report and block. If t1 wrote the comment, delete
  // appears without block.
  const bool mayDelete = own || (asTeacher && post_.authorUid == uid);
  auto *actions = new QHBoxLayout;
  if (mayDelete) {
    auto *del = community_ui::flatButton(QStringLiteral(u"حذف"), row);
    del->setObjectName(QStringLiteral("deleteComment"));
    connect(del, &QPushButton::clicked, this, [this, commentId] { runDetached(removeComment(commentId)); });
    actions->addWidget(del);
  } else if (!place_.onTeacherPage) {
    auto *report = community_ui::flatButton(QStringLiteral(u"إبلاغ"), row);
    report->setObjectName(QStringLiteral("reportComment"));
    connect(report, &QPushButton::clicked, this, [this, comment] { runDetached(reportComment(comment)); });
    actions->addWidget(report);
  }
  if (asTeacher && !own) {
    auto *block = community_ui::flatButton(QStringLiteral(u"حظر"), row);
    block->setObjectName(QStringLiteral("blockCommenter"));
    const CommunityUserRef author = comment.shownAuthor();
    connect(block, &QPushButton::clicked, this, [this, author] { runDetached(blockAuthor(author)); });
    actions->addWidget(block);
  }
  actions->addStretch();
  auto *replyButton = community_ui::flatButton(QStringLiteral(u"رد"), row);
  // A reply is tied to the name shown in the row, not to the comment's id.
  connect(replyButton, &QPushButton::clicked, this, [this, name] { setReplyTarget(name); });
  actions->addWidget(replyButton);
  v->addLayout(actions);
  return row;
}

// Checks the text, the block and the account in that order, then works out the writer's identity,
// clears the controls and stores the comment. The sheet may close during the waits, so self is
// tested before members are used to build the comment.
QCoro::Task<> PostCommentsSheet::send() {
  QPointer<PostCommentsSheet> self(this);
  const QString commentText = field_->text().trimmed();
  if (commentText.isEmpty()) co_return;
  const QString refusal = text_limits::refusal(QStringLiteral(u"التعليق"), commentText, kCommentTextMaxChars);
  if (!refusal.isEmpty()) {
    // The comment stays in the box to be shortened.
    SnackBar::show(refusal, SnackBarKind::error);
    co_return;
  }
  const bool blocked = co_await blockedByPostTeacher(post_, place_);
  if (!self) co_return;
  if (blocked) {
    SnackBar::show(QStringLiteral(u"لا يمكنك التعليق على منشورات هذا المعلم"));
    co_return;
  }
  const bool teacher = viewerIsTeacher();
  // The comment and its notice are the writer's own account's: a student not signed in writes in
  // a guest's anonymous account, so that the store binds both to it.
  std::optional<CloudUser> account = Cloud::auth().currentUser();
  if (!teacher && !account) {
    try {
      account = co_await Cloud::auth().accountForWriting();
    } catch (const std::exception &e) {
      qCWarning(lcCommunityScreens).noquote()
          << QStringLiteral("PostCommentsSheet accountForWriting error: ") + QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    if (!account) {
      SnackBar::show(QStringLiteral(u"تعذر إرسال التعليق الآن؛ تحقق من الاتصال وحاول مرة أخرى."), SnackBarKind::error);
      co_return;
    }
  }
  // Just a teacher can get here without an account, since the branch above either found one for
  // other writers or returned. No guest account is made for a teacher.
  if (!account) {
    SnackBar::show(QStringLiteral(u"سجّل الدخول بحساب المعلم أولاً للتعليق كمعلم."), SnackBarKind::error);
    co_return;
  }
  QString authorName, role, grade;
  Json photo;
  bool claimed = false;
  if (teacher) {
    // The shown name, mark and picture of the profile as stored, which the store compares.
    const WriterIdentity me = co_await writer_identity::of(account->uid, true);
    if (!self) co_return;
    authorName = me.name.isEmpty() ? viewerName() : me.name;
    claimed = me.claimed;
    role = community_role::toStored(CommunityRole::teacher);
    // Without a picture the field is stored as an empty Json value, as it is for students and
    // parents.
    if (!me.photoUrl.isEmpty()) photo = json::toStd(me.photoUrl);
  } else {
    grade = grade_->currentText();
    const bool parent = grade_->currentIndex() == gradeLabels().size() - 1;
    role = community_role::toStored(parent ? CommunityRole::parent : CommunityRole::student);
    // An anonymous account has no profile of its own, so an empty uid is passed and the general
    // name applies.
    authorName = co_await studentShownName(account->isAnonymous ? QString() : account->uid, parent);
    if (!self) co_return;
    // Remembered so that the next sheet opens with this grade selected.
    services_preferences::studentGradeTitle.set(grade);
  }
  // Copied first, as the next call empties replyTo_. The field is cleared after the last check
  // that can refuse the comment, so a refused text stays there for another try.
  const QString reply = replyTo_;
  setReplyTarget({});
  field_->clear();
  // The device id is stored beside the account and takes its place in authorActorKey when there is
  // no uid: account "a1" gives "uid_a1", while device "d9" without an account gives "dev_d9".
  const QString device = TeacherSubmissionService::getDeviceId();
  const QString uid = account->uid;
  // A name of bounded size, as the store takes it.
  Json comment{
      {"authorName", json::toStd(authorName.left(kDisplayNameMaxChars))},
      {"role", json::toStd(role)},
      {"grade", json::toStd(grade)},
      {"text", json::toStd(commentText)},
      {"authorPhotoUrl", photo},
      {"authorUid", !uid.isEmpty() ? Json(json::toStd(uid)) : Json()},
      {"authorDeviceId", json::toStd(device)},
      {"authorActorKey", json::toStd(!uid.isEmpty() ? QStringLiteral("uid_") + uid : QStringLiteral("dev_") + device)},
      // Lets the store allow the post's author to remove the comment.
      {"postAuthorUid", post_.authorUid.isNull() ? Json() : Json(json::toStd(post_.authorUid))}};
  // This field and the reply field are left out entirely when they don't apply. The claim is set
  // in the teacher branch alone, so a student's or parent's comment doesn't carry it.
  if (claimed) comment["authorNameClaimed"] = true;
  if (!reply.isEmpty()) comment["replyToAuthor"] = json::toStd(reply);
  QString added;
  try {
    added = co_await post_store::addComment(postId_, comment);
  } catch (const std::exception &e) {
    // Sending ends quietly, as the comments sheet has it: the live list shows what was stored.
    qCWarning(lcCommunityScreens).noquote()
        << QStringLiteral("PostCommentsSheet addComment error: ") + QString::fromUtf8(e.what());
    co_return;
  }
  runDetached(TeacherModerationService::notifyTeacherInteraction(commentNotice(post_, place_, commentText, added)));
}

// The id is taken by value because a snapshot can rebuild the list, and delete the row that was
// clicked, while the question is open.
QCoro::Task<> PostCommentsSheet::removeComment(QString commentId) {
  QPointer<PostCommentsSheet> self(this);
  const bool yes = co_await DialogHelper::confirm(this, QStringLiteral(u"حذف التعليق"),
                                                  QStringLiteral(u"هل تريد بالتأكيد حذف هذا التعليق نهائياً؟"),
                                                  QStringLiteral(u"حذف"), true);
  // Stops both when the user declines and when the sheet was closed under the dialog.
  if (!self || !yes) co_return;
  try {
    co_await post_store::removeComment(postId_, commentId);
  } catch (const std::exception &e) {
    // The live list keeps a comment that was not deleted, which tells the user as much.
    qCWarning(lcCommunityScreens).noquote()
        << QStringLiteral("PostCommentsSheet removeComment error: ") + QString::fromUtf8(e.what());
  }
}

QCoro::Task<> PostCommentsSheet::blockAuthor(CommunityUserRef author) {
  QPointer<PostCommentsSheet> self(this);
  const bool ok = co_await showBlockUserDialog(this, author);
  // Blocking changes no comment document, so no snapshot follows from it. The list is redrawn here
  // to drop the blocked person's comments.
  if (self && ok) rebuild();
}

QCoro::Task<> PostCommentsSheet::reportComment(PostComment comment) {
  QPointer<PostCommentsSheet> self(this);
  // Plain copies for the dialog's callback, which then needs neither this sheet nor the row when
  // the user finally sends the report.
  const QString commentId = comment.id, name = comment.name, snippet = comment.text, postId = postId_;
  const bool ok = co_await ReportDialog::show(
      window(), QStringLiteral(u"إبلاغ عن تعليق"), QStringLiteral(u"تعليق من ") + name,
      [commentId, postId, name, snippet](QString reason, QString notes) {
        return ReportService::reportComment(commentId, postId, name, snippet, std::move(reason), std::move(notes));
      });
  // As with a block, the live query doesn't report this change. On the feed the redraw turns the
  // row into the short note about the report.
  if (self && ok) rebuild();
}

#include "moc_post_comments_sheet.cpp"
