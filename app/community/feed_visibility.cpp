#include "community/feed_visibility.h"

#include "community/community_post.h"
#include "community/teacher_moderation_service.h"
#include "teacher_accounts/teachers_service.h"

namespace feed_visibility {
using community_post::text;

bool isVisible(const FeedEntry &entry, const FeedViewer &viewer, const QSet<QString> &deletedIds) {
  if (entry.id.isEmpty() || deletedIds.contains(entry.id)) return false;
  const QString audience = text(entry.data, "targetAudience", QStringLiteral("public"));
  if (audience == QLatin1String("link_only")) return false;
  if (audience == QLatin1String("teachers_only") && !viewer.signedIn) return false;
  const QString name = text(entry.data, "teacherName");
  QString key = text(entry.data, "teacherKey");
  if (key.isNull()) key = TeachersService::teacherKey(name);
  const QString uid = text(entry.data, "authorUid");
  if (TeacherModerationService::isUserBlockedByMe(CommunityUserRef{name, QStringLiteral("teacher"), uid, {}, {}, key})) return false;
  return !TeacherModerationService::isMeBlockedByTeacherSync(key, name, uid);
}

bool matchesTag(const Json &post, const QString &selected, const FeedViewer &viewer) {
  QString tag = selected;
  if (tag == QStringLiteral(u"صفي الدراسي") && (viewer.signedIn || viewer.countsAsTeacher)) tag = QStringLiteral(u"الكل");
  if (tag == QStringLiteral(u"الكل")) return true;
  if (tag == QStringLiteral(u"صفي الدراسي")) {
    const QString grade = viewer.preferredGradeTitle;
    if (grade.isEmpty()) return true;
    const QString target = text(post, "targetGrade");
    const QString pdfGrade = text(post, "attachedPdfGrade");
    if (!target.isEmpty()) return target == grade;
    if (!pdfGrade.isEmpty()) return pdfGrade.contains(grade) || grade.contains(pdfGrade);
    return text(post, "text").contains(grade) || (!post.contains("targetGrade") && !post.contains("attachedPdfGrade"));
  }
  if (tag == QStringLiteral(u"اختبارات إلكترونية")) return community_post::hasExam(post);
  if (tag == QStringLiteral(u"نقاشات المعلمين")) return text(post, "targetAudience") == QLatin1String("teachers_only");
  if (tag == QStringLiteral(u"للمتابعين فقط")) return text(post, "targetAudience") == QLatin1String("followers");
  return community_post::withoutEmoji(text(post, "tag")) == community_post::withoutEmoji(tag);
}

QList<FeedEntry> filter(const QList<FeedEntry> &entries, const FeedViewer &viewer, const QSet<QString> &deletedIds,
                        const QString &tag) {
  QList<FeedEntry> out;
  for (const FeedEntry &e : entries)
    if (isVisible(e, viewer, deletedIds) && matchesTag(e.data, tag, viewer)) out << e;
  return out;
}
}  // namespace feed_visibility
