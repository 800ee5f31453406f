/*
 * Carries out what a user does with a feed post: like, follow, unlock, comment, share, write,
 * edit, delete, report and block. The awaited actions follow one pattern: check what is needed,
 * await a dialog or service, look again whether the screen still exists, then show a message or
 * give the result. They hold the screen by QPointer and the post by value, since the caller's own
 * may disappear during a wait. Writing and editing give the composer a send callback, publishDraft
 * or saveEdit, which writes to the store first and then to the device's feed cache.
 */
#include "community_screens/post_actions.h"

#include <QWidget>
#include <utility>

#include "community/community_post.h"
#include "platform/core/preference_aside.h"
#include "services/device_state_scope.h"
#include "community/feed_local_state.h"
#include "community/locked_post_content.h"
#include "community/post_store.h"
#include "community/teacher_moderation_service.h"
#include "community_screens/moderation_dialogs.h"
#include "community_screens/post_card_image.h"
#include "community_screens/post_comments_sheet.h"
#include "community_screens/post_composer_sheet.h"
#include "online_exam_screens/online_exam_builder_page.h"
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_service.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "community_screens/community_screens_log.h"
#include "platform/ui/navigator.h"
#include "platform/core/preferences.h"
#include "community/community_preference_keys.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/verified_voice.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_accounts/teachers_service.h"
#include "services/community_role.h"

namespace {

// Prefers the claimed name to the display name, both trimmed, so a claimed name of blanks does not
// count. Empty when there is no profile.
QString signedInTeacherName() {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) return {};
  return !profile->claimedTeacherName.trimmed().isEmpty() ? profile->claimedTeacherName.trimmed()
                                                          : profile->displayName.trimmed();
}
// Outside the coroutines: g++ 12 copies a coroutine's parameters into a lambda made inside it
// without their reference counts.
InteractionNotice likeNotice(const CommunityPost &post) {
  return InteractionNotice{post.authorUid, post.id, post.teacherKey, post.teacherName, QStringLiteral("like"),
                           post.text,      {}};
}
// The callback runs later, when the report sheet sends, so it holds its own copies of the strings;
// the sheet adds the reason and notes.
ReportDialog::Submit reportSubmit(const QString &postId, const QString &authorName, const QString &body) {
  return [postId, authorName, body](QString reason, QString notes) {
    return ReportService::reportPost(postId, authorName, body, std::move(reason), std::move(notes));
  };
}
}  // namespace

namespace post_actions {
namespace {
void handOverToExamBuilder(const PostDraft &typed) { openOnlineExamBuilder(typed); }
}  // namespace

QSet<QString> likedPostIds() {
  const QStringList list =
      preference_aside::readTextList({community_preferences::likedPosts.storedKey(), QStringLiteral("post_actions"),
                                      preference_aside::noticeAbout(QStringLiteral(u"المنشورات التي أعجبتك"))});
  return QSet<QString>(list.begin(), list.end());
}

// Liking must pass two checks, verification and whether the teacher has blocked this user; taking
// a like back needs neither. The change is then stored on the device, told to onChanged and sent
// to the cloud, in that order, so the screen does not wait for the network. The result is true
// even if the cloud write failed with a caught exception.
QCoro::Task<bool> toggleLike(QPointer<QWidget> context, CommunityPost post, bool liking,
                             std::function<void()> onChanged) {
  const QString postId = post.id;
  if (postId.isEmpty()) co_return false;
  if (liking) {
    // A like counts on the post: a signed-in account's takes a verified address.
    const bool unverified = co_await verified_voice::waitsForVerification(context);
    if (!context || unverified) co_return false;
    const bool blocked =
        co_await TeacherModerationService::isMeBlockedByTeacher(post.teacherKey, post.teacherName, post.authorUid);
    if (!context) co_return false;
    if (blocked) {
      SnackBar::show(QStringLiteral(u"لا يمكنك التفاعل مع منشورات هذا المعلم حالياً"));
      co_return false;
    }
  }
  // Read after the checks: nothing is awaited between this read and the write below, so a like
  // stored during the waits is not lost.
  QSet<QString> liked = likedPostIds();
  if (liking)
    liked.insert(postId);
  else
    liked.remove(postId);
  community_preferences::likedPosts.set(QStringList(liked.begin(), liked.end()));
  if (onChanged) onChanged();
  try {
    // Without a signed-in user the like stays on this device and the shared count is not touched.
    if (const auto user = TeacherAuthService::currentUser())
      co_await post_store::changeLikes(postId, user->uid, liking);
  } catch (const std::exception &e) {
    // The like stands on this device; the cloud's count catches up with the next like.
    qCWarning(lcCommunityScreens).noquote() << "post_actions.like error:" << QString::fromUtf8(e.what());
  }
  // Taking a like back sends no notice. Detached, so the result does not wait for the notice to go
  // out.
  if (liking) runDetached(TeacherModerationService::notifyTeacherInteraction(likeNotice(post)));
  co_return true;
}

QCoro::Task<> followAuthor(QPointer<QWidget> context, QString authorKey, QString authorName) {
  // A follow counts on the teacher's page: a signed-in account's takes a verified address.
  const bool unverified = co_await verified_voice::waitsForVerification(context);
  if (!context || unverified) co_return;
  co_await TeacherStatsService::setFollowState(true, authorKey);
  if (!context) co_return;
  SnackBar::show(QStringLiteral(u"تمت متابعة ") + TeachersService::formatAttribution(authorName) +
                     QStringLiteral(u" بنجاح، تم فتح المنشور"),
                 SnackBarKind::success);
}

// The dialog stays open through wrong codes, so false means it was dismissed or the screen is
// gone.
QCoro::Task<bool> unlock(QPointer<QWidget> context, CommunityPost post) {
  if (!context) co_return false;
  const bool ok = co_await PasscodeUnlockDialog::show(context->window(), post);
  if (!context || !ok) co_return false;
  SnackBar::show(QStringLiteral(u"تم فتح المنشور بنجاح"), SnackBarKind::success);
  co_return true;
}

void openComments(QWidget *context, const CommunityPost &post, const CommentsPlace &place) {
  runDetached(PostCommentsSheet::open(context->window(), post, place));
}

// A negative stored count is raised to 0 first, then the result is held between 0 and cap: stored
// -3 with a like gives 1, stored 0 with a like taken back gives 0, and stored 10 with a like and
// cap 10 stays 10. cap must not be negative, as std::clamp needs a lower bound no greater than the
// upper.
int countAfterLike(int stored, bool liking, int cap) {
  return std::clamp(std::max(0, stored) + (liking ? 1 : -1), 0, cap);
}

void openOnlineExamBuilder(const std::optional<PostDraft> &draft) {
  Navigator *nav = Navigator::root();
  if (!nav) return;
  OnlineExamBuilderInputs inputs;
  if (draft) {
    // Turns an empty value into no value, so the builder is not handed a blank as if it had been
    // typed.
    const auto orNone = [](const QString &value) {
      return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    };
    inputs.initialPostText = orNone(draft->text.trimmed());
    inputs.initialPasscode = orNone(draft->passcode.trimmed());
    inputs.initialGradeTitle = orNone(draft->targetGrade);
    // The exam's post knows only these two audiences.
    inputs.initialAudience =
        draft->targetAudience == QLatin1String("followers") ? QStringLiteral("followers") : QStringLiteral("public");
  }
  auto *builder = new OnlineExamBuilderPage(inputs);
  builder->setLayoutDirection(Qt::RightToLeft);
  nav->push(builder);
}

// Shares the exam itself when asked to and the exam can be fetched; if the fetch fails or finds
// nothing, or no exam is meant, it falls back to the post's picture card.
QCoro::Task<> share(QPointer<QWidget> context, CommunityPost post, bool examShare) {
  const QString examId = post.onlineExamId;
  if (examShare && !examId.isEmpty()) {
    std::optional<OnlineExamData> exam;
    try {
      exam = co_await OnlineExamService::fetchExamById(examId);
    } catch (const std::exception &e) {
      qCWarning(lcCommunityScreens).noquote() << "post_actions.share exam error:" << QString::fromUtf8(e.what());
    }
    if (!context) co_return;
    if (exam) {
      OnlineExamShareOptions options;
      co_await OnlineExamShareSheet::show(context->window(), *exam, options);
      co_return;
    }
  }
  if (!context) co_return;
  // The photo the teachers' service gives goes before the one stored in the post, and it changes
  // this copy alone. If both are empty the copy stays as the post was.
  CommunityPost copy = post;
  QString photo =
      TeachersService::getPhotoUrl(post.teacherName.isNull() ? QStringLiteral(u"أستاذ المادة") : post.teacherName);
  if (photo.isEmpty()) photo = post.teacherPhoto;
  if (!photo.isEmpty()) copy.teacherPhoto = photo;
  PostCardImageGenerator::showShareOptions(context->window(), copy);
}

namespace {
// The exam of a deleted post goes with its results, through the exams' own service; what
// cannot be removed now stays (the post is gone either way).
QCoro::Task<> removeExamOf(QString examId) {
  try {
    const auto exam = co_await OnlineExamService::fetchExamById(examId);
    if (exam) co_await OnlineExamService::deleteExam(*exam);
  } catch (const std::exception &e) {
    qCWarning(lcCommunityScreens).noquote() << "post_actions.delete exam error:" << QString::fromUtf8(e.what());
  }
}
}  // namespace

// The exam's message becomes its feed post's text, which the post's rules bound.
static_assert(kExamDescriptionMaxChars == kPostTextMaxChars);

namespace {
// The composer's sends: they write the draft and answer the sentence the sheet shows when the
// write fails (the store read-only, the disk full, the cloud out of reach), so the typed post
// is never lost to a failure.
QCoro::Task<QString> publishDraft(PostDraft draft, PostAuthor typed) {
  // The order matters: the claimed author is settled first, because publish() and the cached
  // fields use it, and publish() gives the id under which the locked part and the cache entry are
  // kept. A throw from either leaves the cache as it was.
  try {
    const PostAuthor author = co_await post_store::authorAsClaimed(typed);
    const QString id = co_await post_store::publish(draft, author);
    // The author's device shows the post's locked part at once, as written.
    if (!draft.passcode.trimmed().isEmpty())
      LockedPostContent::put(id, community_post::lockedKey(id, draft.passcode), community_post::lockedFields(draft));
    Json cached = Json{{"id", json::toStd(id)}};
    cached.update(community_post::newPostFields(draft, author));
    // Until the feed reads the post back with the store's time, the device's stands in.
    cached["createdAt"] = json::toStd(Clock::isoLocal(Clock::now()));
    FeedCacheService::upsertPost(cached);
    // An empty string tells the sheet that the post was stored; other text is the sentence to
    // show.
    co_return QString();
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    co_return QStringLiteral(u"تعذر النشر: ") +
        cloud_error_text::forCurrentFailure(lcCommunityScreens(), QStringLiteral("post_actions publish"));
  }
}

QCoro::Task<QString> saveEdit(PostDraft edited, CommunityPost post, std::optional<Json> storedPoll) {
  try {
    const PostEdit made = co_await post_store::edit(post, edited, storedPoll);
    // Three cases: a new locked key is stored on the device with its fields; a key removed without
    // a new one puts an empty key and no fields; with neither, the device's locked part is left
    // alone.
    if (!made.lockedKey.isEmpty()) {
      LockedPostContent::put(post.id, made.lockedKey, made.lockedFields);
    } else if (!made.removedKey.isEmpty()) {
      LockedPostContent::put(post.id, {}, std::nullopt);
    }
    // Starts from the post as it was and lays the changed fields over it, so fields the edit did
    // not return keep their values.
    Json cached = post.toJson();
    cached.update(made.postFields);
    cached["id"] = json::toStd(post.id);
    FeedCacheService::upsertPost(cached);
    co_return QString();
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    co_return QStringLiteral(u"تعذر تعديل المنشور: ") +
        cloud_error_text::forCurrentFailure(lcCommunityScreens(), QStringLiteral("post_actions edit"));
  }
}
}  // namespace

// Needs a signed-in teacher profile. The author is read before the composer opens and copied into
// the send callback; publishDraft() then settles it as claimed.
QCoro::Task<bool> compose(QPointer<QWidget> context, bool autoPickImage, PostList notes, bool onTeacherPage) {
  const auto profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) {
    SnackBar::show(QStringLiteral(u"يجب تسجيل الدخول كمعلم لنشر المنشورات في الساحة"));
    co_return false;
  }
  if (!context) co_return false;
  const QString name = signedInTeacherName();
  const auto user = TeacherAuthService::currentUser();
  const PostAuthor author{user ? user->uid : QString(), TeachersService::teacherKey(name), name, profile->photoUrl};
  ComposerOptions options;
  options.authorName = name;
  options.autoPickImage = autoPickImage;
  options.onTeacherPage = onTeacherPage;
  // On the teacher's page the callback stays unset; elsewhere the composer can hand its draft to
  // the exam builder.
  if (!onTeacherPage) options.onOnlineExam = handOverToExamBuilder;
  options.send = [author](PostDraft draft) { return publishDraft(std::move(draft), author); };
  const auto published = co_await PostComposerSheet::show(context->window(), PostDraft{}, options, notes);
  if (!context || !published) co_return false;
  SnackBar::show(onTeacherPage ? QStringLiteral(u"تم نشر المنشور على صفحتك بنجاح")
                               : QStringLiteral(u"تم نشر المنشور في ساحة المعلمين بنجاح"),
                 SnackBarKind::success);
  co_return true;
}

QCoro::Task<bool> edit(QPointer<QWidget> context, CommunityPost post, PostList notes) {
  if (!context) co_return false;
  // The editor opens on the post's content: a post whose content lies apart waits for it.
  if (post.hasLockedContent() && post.lockedKey.isEmpty()) {
    SnackBar::show(QStringLiteral(u"جارٍ فتح المنشور، أعد المحاولة بعد لحظة"));
    co_return false;
  }
  // Taken once, before the composer changes anything: its poll is passed to saveEdit() as the
  // stored one, beside the edited draft.
  const PostDraft draft = PostDraft::fromPost(post);
  ComposerOptions options;
  options.editing = true;
  options.authorName = post.teacherName;
  options.storedPasscode = post.hasPasscode();
  options.send = [post, storedPoll = draft.poll](PostDraft edited) {
    return saveEdit(std::move(edited), post, storedPoll);
  };
  const auto saved = co_await PostComposerSheet::show(context->window(), draft, options, notes);
  if (!context || !saved) co_return false;
  SnackBar::show(QStringLiteral(u"تم حفظ تعديل المنشور بنجاح"), SnackBarKind::success);
  co_return true;
}

// hide tells the caller what to show: true right after the user confirms, so the post vanishes
// before the store answers, and false again if the removal fails. Both calls come straight after a
// check that the screen still exists.
QCoro::Task<bool> confirmDelete(QPointer<QWidget> context, QString postId, QString examId, bool onWall,
                                std::function<void(bool)> hide) {
  if (postId.isEmpty() || !context) co_return false;
  const QString question =
      onWall
          ? QStringLiteral(u"هل أنت متأكد من رغبتك في حذف هذا المنشور نهائياً من صفحتك؟ لا يمكن التراجع عن هذا الإجراء.")
      : !examId.isEmpty()
          ? QStringLiteral(
                u"هل أنت متأكد من حذف هذا المنشور؟ سيتم أيضاً حذف الاختبار الإلكتروني المرتبط به ونتائج الطلاب نهائياً.")
          : QStringLiteral(
                u"هل أنت متأكد من رغبتك في حذف هذا المنشور نهائياً من الساحة؟ لا يمكن التراجع عن هذا الإجراء.");
  const bool yes = co_await DialogHelper::confirm(context->window(), QStringLiteral(u"حذف المنشور"), question,
                                                  QStringLiteral(u"حذف نهائياً"), true);
  if (!context || !yes) co_return false;
  hide(true);
  // Kept beyond the catch block, since both the lead and the sentence below are drawn from it.
  std::exception_ptr failure;
  try {
    co_await post_store::remove(postId);
  } catch (...) {
    // Any failure: logged, and the post shows again below.
    failure = std::current_exception();
    qCWarning(lcCommunityScreens).noquote() << "post_actions.delete error:" << logging::describe(failure);
  }
  if (failure) {
    // The post is still there (offline, refused, out of time): it shows again and the
    // teacher is told, never that it was deleted.
    if (context) {
      hide(false);
      const QString lead = onWall ? QStringLiteral(u"حدث خطأ أثناء الحذف: ")
                           : cloud_error_text::failureCode(failure) == QLatin1String("permission-denied")
                               ? QStringLiteral(u"تعذر حذف المنشور لعدم توفر الصلاحية: ")
                               : QStringLiteral(u"تعذر حذف المنشور: ");
      SnackBar::show(lead + cloud_error_text::forFailure(failure), SnackBarKind::error);
    }
    co_return false;
  }
  // Reached after the store has removed the post. The exam goes next, and a std::exception there
  // is caught in removeExamOf(), so the deletion still counts; the notifications are cleaned up
  // without waiting.
  FeedCacheService::removePost(postId);
  if (!examId.isEmpty()) co_await removeExamOf(examId);
  runDetached(TeacherModerationService::cleanupPostNotifications(postId));
  if (context) SnackBar::show(QStringLiteral(u"تم حذف المنشور بنجاح"), SnackBarKind::success);
  co_return true;
}

// True needs both a finished report and a screen that still exists; a report made from a screen
// closed meanwhile gives false.
QCoro::Task<bool> report(QPointer<QWidget> context, CommunityPost post, QString authorName) {
  if (!context) co_return false;
  const QString postId = post.id;
  const QString body = post.text;
  const bool ok =
      co_await ReportDialog::show(context->window(), QStringLiteral(u"إبلاغ عن المنشور"),
                                  QStringLiteral(u"منشور أ/ ") + authorName, reportSubmit(postId, authorName, body));
  co_return context &&ok;
}

// Gathers the author's identity from two sources. Name and key come from the page first and the
// post second, the key being worked out from the name if it is still null; the uid goes the other
// way, post first. With an empty page the post's own name, key and uid are used.
QCoro::Task<bool> blockAuthor(QPointer<QWidget> context, CommunityPost post, PageOfAuthor page) {
  if (!context) co_return false;
  const QString name = page.name.isEmpty() ? post.teacherName : page.name;
  QString key = page.key.isEmpty() ? post.teacherKey : page.key;
  if (key.isNull()) key = TeachersService::teacherKey(name);
  QString uid = post.authorUid;
  if (uid.isEmpty()) uid = page.uid;
  const bool ok = co_await showBlockUserDialog(
      context->window(), CommunityUserRef{name, community_role::toStored(CommunityRole::teacher), uid, {}, {}, key});
  co_return context &&ok;
}

}  // namespace post_actions
