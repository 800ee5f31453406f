#include "community/feed_visibility.h"

#include "community/teacher_moderation_service.h"
#include "teacher_accounts/teachers_service.h"
#include "services/community_role.h"

QString FeedTag::label() const {
  switch (kind) {
    case Kind::all:
      return QStringLiteral(u"الكل");
    case Kind::myGrade:
      return QStringLiteral(u"صفي الدراسي");
    case Kind::onlineExams:
      return QStringLiteral(u"اختبارات إلكترونية");
    case Kind::teachersOnly:
      return QStringLiteral(u"نقاشات المعلمين");
    case Kind::followersOnly:
      return QStringLiteral(u"للمتابعين فقط");
    case Kind::postTag:
      break;
  }
  return postTag;
}

namespace feed_visibility {

const QList<FeedTag> &tags() {
  using K = FeedTag::Kind;
  static const QList<FeedTag> t{{K::all, {}},
                                {K::myGrade, {}},
                                {K::postTag, QStringLiteral(u"مذكرة جديدة")},
                                {K::onlineExams, {}},
                                {K::postTag, QStringLiteral(u"تنبيه هام")},
                                {K::postTag, QStringLiteral(u"فتح باب الحجز")},
                                {K::postTag, QStringLiteral(u"ليلة الامتحان")},
                                {K::postTag, QStringLiteral(u"نصيحة للمذاكرة")},
                                {K::teachersOnly, {}},
                                {K::followersOnly, {}}};
  return t;
}

bool isVisible(const CommunityPost &post, const FeedViewer &viewer, const QSet<QString> &deletedIds) {
  if (post.id.isEmpty() || deletedIds.contains(post.id)) return false;
  if (post.targetAudience == QLatin1String("link_only")) return false;
  if (post.isForTeachers() && !viewer.signedIn) return false;
  QString key = post.teacherKey;
  if (key.isNull()) key = TeachersService::teacherKey(post.teacherName);
  if (TeacherModerationService::isUserBlockedByMe(CommunityUserRef{
          post.teacherName, community_role::toStored(CommunityRole::teacher), post.authorUid, {}, {}, key}))
    return false;
  return !TeacherModerationService::isMeBlockedByTeacherSync(key, post.teacherName, post.authorUid);
}

bool matchesTag(const CommunityPost &post, const FeedTag &tag, const FeedViewer &viewer) {
  using K = FeedTag::Kind;
  switch (tag.kind) {
    case K::all:
      return true;
    case K::myGrade: {
      // A teacher and a signed-in viewer see every grade.
      if (viewer.signedIn || viewer.countsAsTeacher) return true;
      const QString grade = viewer.preferredGradeTitle;
      if (grade.isEmpty()) return true;
      if (!post.targetGrade.isEmpty()) return post.targetGrade == grade;
      if (!post.attachedPdfGrade.isEmpty())
        return post.attachedPdfGrade.contains(grade) || grade.contains(post.attachedPdfGrade);
      return post.text.contains(grade) || post.namesNoGrade;
    }
    case K::onlineExams:
      return post.hasExam();
    case K::teachersOnly:
      return post.isForTeachers();
    case K::followersOnly:
      return post.isForFollowers();
    case K::postTag:
      break;
  }
  return community_post::withoutEmoji(post.tag) == community_post::withoutEmoji(tag.postTag);
}

QList<CommunityPost> filter(const QList<CommunityPost> &posts, const FeedViewer &viewer,
                            const QSet<QString> &deletedIds, const FeedTag &tag) {
  QList<CommunityPost> out;
  for (const CommunityPost &p : posts)
    if (isVisible(p, viewer, deletedIds) && matchesTag(p, tag, viewer)) out << p;
  return out;
}
}  // namespace feed_visibility
