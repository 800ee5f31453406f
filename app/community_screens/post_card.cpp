#include "community_screens/post_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community/community_post.h"
#include "community/feed_local_state.h"
#include "community/post_media_helper.h"
#include "community_screens/community_widgets.h"
#include "community_screens/post_image_widgets.h"
#include "community_screens/post_poll_widgets.h"
#include "community_screens/post_card_host.h"
#include "online_exam_screens/online_exam_feed_card.h"
#include "online_exams/online_exam_summary.h"
#include "platform/clock.h"
#include "platform/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "teacher_accounts/teacher_avatar_widget.h"
#include "teacher_accounts/teachers_service.h"

using community_post::text;

namespace {
QString authorNameOf(const Json &post) {
  const QString name = text(post, "teacherName");
  return name.isEmpty() ? QStringLiteral(u"أستاذ المادة") : name;
}

QString authorKeyOf(const Json &post) {
  const QString key = text(post, "teacherKey");
  return key.isNull() ? TeachersService::teacherKey(authorNameOf(post)) : key;
}

QWidget *header(PostCardHost *page, QWidget *card, const QString &postId, const Json &post, const QString &badge, bool full) {
  auto *row = new QWidget(card);
  auto *h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  const QString name = authorNameOf(post);
  QString photo = TeachersService::getPhotoUrl(name);
  if (photo.isEmpty()) photo = text(post, "teacherPhoto");
  h->addWidget(new TeacherAvatarWidget(photo, 22, false, row));
  auto *names = new QVBoxLayout;
  auto *nameButton = community_ui::flatButton(name + QStringLiteral(u" ✔"), row);
  nameButton->setObjectName(QStringLiteral("postAuthor"));
  nameButton->setStyleSheet(nameButton->styleSheet() + QStringLiteral("QPushButton { font-weight: 800; text-align: right; }"));
  QObject::connect(nameButton, &QPushButton::clicked, row, [row, name] { community_ui::openTeacherPage(row, name); });
  names->addWidget(nameButton, 0, Qt::AlignLeading);
  QStringList bits;
  const QString when = community_post::timeAgo(text(post, "createdAt"), Clock::now());
  if (!when.isEmpty()) bits << when;
  const QString audience = text(post, "targetAudience", QStringLiteral("public"));
  if (audience == QLatin1String("teachers_only")) bits << QStringLiteral(u"للمعلمين فقط");
  if (audience == QLatin1String("followers")) bits << QStringLiteral(u"للمتابعين");
  if (!text(post, "targetGrade").isEmpty()) bits << text(post, "targetGrade");
  if (community_post::hasPasscode(post)) bits << QStringLiteral(u"خاص برمز");
  if (!badge.isEmpty()) bits << badge;
  names->addWidget(community_ui::caption(bits.join(QStringLiteral("  •  ")), row));
  h->addLayout(names, 1);
  if (full) {
    auto *options = community_ui::flatButton(QString(), row, QStringLiteral("more_vert"));
    options->setObjectName(QStringLiteral("postOptions"));
    options->setToolTip(QStringLiteral(u"خيارات المنشور"));
    QObject::connect(options, &QPushButton::clicked, row, [page, postId, post] { page->showPostOptions(postId, post); });
    h->addWidget(options);
  }
  return row;
}

QCoro::Task<> toggleSaved(PostCardHost *page, QString id, Json post) {
  QPointer<QWidget> alive(page->hostWidget());
  const bool now = co_await SavedPostsService::toggleSave(id, post);
  SnackBar::show(now ? QStringLiteral(u"تم حفظ المنشور في محفوظاتك") : QStringLiteral(u"تمت إزالة المنشور من المحفوظات"),
                 SnackBarKind::info, SnackBar::shortDurationMs);
  if (alive) page->redraw();
}

QWidget *lockBox(QWidget *card, const QString &message, const QString &button, std::function<void()> action) {
  auto *box = new QWidget(card);
  box->setObjectName(QStringLiteral("lockedPost"));
  auto *v = new QVBoxLayout(box);
  v->addWidget(community_ui::wrappedText(QStringLiteral(u"🔒 ") + message, box, 14));
  auto *b = community_ui::filledButton(button, box);
  b->setObjectName(QStringLiteral("unlockButton"));
  QObject::connect(b, &QPushButton::clicked, box, std::move(action));
  v->addWidget(b);
  return box;
}
}  // namespace

QWidget *buildFeedPostCard(PostCardHost *page, const FeedEntry &entry) {
  const QString postId = entry.id;
  Json post = entry.data;
  post["docId"] = json::toStd(postId);
  QFrame *card = community_ui::card(page->hostWidget(), QStringLiteral("feedPostCard"));
  card->setProperty("postId", postId);
  auto *column = static_cast<QVBoxLayout *>(card->layout());
  const QString name = authorNameOf(post);
  const bool author = page->viewerIsAuthor(post);

  if (ReportService::isPostReported(postId)) {
    card->setObjectName(QStringLiteral("reportedPostCard"));
    column->addWidget(community_ui::wrappedText(QStringLiteral(u"🚩 تم إخفاء هذا المنشور بناءً على بلاغك."), card, 13));
    auto *show = community_ui::flatButton(QStringLiteral(u"عرض المنشور"), card);
    QObject::connect(show, &QPushButton::clicked, card, [page, postId] {
      ReportService::unhidePost(postId);
      page->redraw();
    });
    column->addWidget(show, 0, Qt::AlignRight);
    return card;
  }
  const QString key = authorKeyOf(post);
  if (text(post, "targetAudience") == QLatin1String("followers") && !page->follows(key) && !author) {
    column->addWidget(header(page, card, postId, post, QStringLiteral(u"للمتابعين فقط"), false));
    column->addWidget(lockBox(card, QStringLiteral(u"هذا المنشور متاح حصرياً لطلاب ومتابعي ") + TeachersService::formatAttribution(name),
                              QStringLiteral(u"متابعة المعلم لقراءة المنشور"),
                              [page, key, name] { runDetached(page->followFromLockCard(key, name)); }));
    return card;
  }
  if (!community_post::hasExam(post) && community_post::hasPasscode(post) && !PasscodePostService::isUnlocked(postId) && !author) {
    column->addWidget(header(page, card, postId, post, QStringLiteral(u"محمي برمز سري"), false));
    column->addWidget(lockBox(card, QStringLiteral(u"هذا المنشور مقفل برمز سري خاص بطلاب ومجموعات ") + TeachersService::formatAttribution(name),
                              QStringLiteral(u"إدخال الرمز السري لعرض المحتوى"),
                              [page, postId, post] { runDetached(page->unlockPasscodePost(postId, post)); }));
    return card;
  }

  column->addWidget(header(page, card, postId, post, {}, true));
  const QString body = text(post, "text");
  if (!body.isEmpty()) {
    QLabel *bodyLabel = community_ui::wrappedText(body, card, 15);
    bodyLabel->setObjectName(QStringLiteral("postBody"));
    bodyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(bodyLabel);
  }
  if (post.contains("onlineExamSummary") && post["onlineExamSummary"].is_object()) {
    try {
      column->addWidget(new OnlineExamFeedCard(OnlineExamSummary::fromMap(post["onlineExamSummary"]), author, card));
    } catch (const std::exception &) {
      // A damaged exam summary costs only the exam's card; the post itself still shows.
    }
  }
  if (post.contains("poll") && post["poll"].is_object()) column->addWidget(new PostPollCard(postId, post["poll"], card));
  const QString noteTitle = text(post, "attachedPdfTitle");
  if (!noteTitle.isEmpty()) {
    auto *note = new QWidget(card);
    note->setObjectName(QStringLiteral("postNote"));
    auto *h = new QHBoxLayout(note);
    const QString grade = text(post, "attachedPdfGrade");
    h->addWidget(community_ui::wrappedText(QStringLiteral(u"📄 ") + noteTitle + (grade.isEmpty() ? QString() : QStringLiteral("\n") + grade), note, 13, true), 1);
    auto *read = community_ui::filledButton(QStringLiteral(u"قراءة الآن"), note);
    const QString fileId = text(post, "attachedPostId"), url = text(post, "attachedPdfUrl");
    QObject::connect(read, &QPushButton::clicked, note, [page, fileId, url] { page->openAttachedPdf(fileId, url); });
    h->addWidget(read);
    column->addWidget(note);
  }
  const QStringList images = PostMediaHelper::extractImageUrls(post);
  if (!images.isEmpty()) column->addWidget(new PostImagesGrid(images, 230, 225, card));

  auto *footer = new QHBoxLayout;
  const bool liked = page->isLiked(postId);
  auto *like = community_ui::flatButton(QStringLiteral("%1 %2").arg(liked ? QStringLiteral(u"♥") : QStringLiteral(u"♡")).arg(community_post::counter(post, "likes")), card);
  like->setObjectName(QStringLiteral("likeButton"));
  if (liked) like->setStyleSheet(like->styleSheet() + QStringLiteral("QPushButton { color: %1; font-weight: 800; }").arg(styleSheetColor(AppTheme::current().danger)));
  QObject::connect(like, &QPushButton::clicked, card, [page, postId, post] { runDetached(page->toggleLike(postId, post)); });
  auto *comments = community_ui::flatButton(QString::number(community_post::counter(post, "commentsCount")) + QStringLiteral(u" تعليق"), card, QStringLiteral("forum"));
  comments->setObjectName(QStringLiteral("commentsButton"));
  QObject::connect(comments, &QPushButton::clicked, card, [page, postId, post] { page->openComments(postId, post); });
  const bool saved = SavedPostsService::savedIdsNotifier().value().contains(postId);
  auto *save = community_ui::flatButton(saved ? QStringLiteral(u"محفوظ") : QStringLiteral(u"حفظ"), card, QStringLiteral("check_circle"));
  save->setObjectName(QStringLiteral("saveButton"));
  QObject::connect(save, &QPushButton::clicked, card, [page, postId, post] {
    runDetached(toggleSaved(page, postId, post));
  });
  auto *share = community_ui::flatButton(QString(), card, QStringLiteral("share"));
  share->setObjectName(QStringLiteral("shareButton"));
  share->setToolTip(QStringLiteral(u"مشاركة المنشور"));
  QObject::connect(share, &QPushButton::clicked, card, [page, post] { page->sharePost(post); });
  footer->addWidget(like);
  footer->addWidget(comments);
  footer->addWidget(save);
  footer->addStretch();
  footer->addWidget(share);
  column->addLayout(footer);
  return card;
}
