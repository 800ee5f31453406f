#include "community/post_comment.h"

#include "community/community_post.h"

PostComment PostComment::fromDocument(const QString &id, const Json &data) {
  using community_post::text;
  PostComment c;
  c.id = id;
  c.storedName = text(data, "authorName");
  c.name = c.storedName.trimmed();
  if (c.name.isEmpty()) c.name = QStringLiteral(u"طالب مجتهد");
  c.role = text(data, "role", community_role::toStored(CommunityRole::student));
  c.grade = text(data, "grade");
  c.authorPhotoUrl = text(data, "authorPhotoUrl");
  c.nameClaimed = json::boolean(data, "authorNameClaimed");
  const CommunityRole stored = community_role::fromStored(c.role);
  c.writer = stored == CommunityRole::teacher                                                  ? CommunityRole::teacher
             : (stored == CommunityRole::parent || c.grade == QStringLiteral(u"ولي أمر طالب")) ? CommunityRole::parent
                                                                                               : CommunityRole::student;
  c.text = text(data, "text");
  c.replyToAuthor = text(data, "replyToAuthor");
  c.authorUid = text(data, "authorUid");
  c.authorDeviceId = text(data, "authorDeviceId");
  c.authorActorKey = text(data, "authorActorKey");
  return c;
}

const QStringList &PostComment::gradeLabels() {
  static const QStringList g{QStringLiteral(u"الصف الأول الثانوي"),   QStringLiteral(u"الصف الثاني الثانوي"),
                             QStringLiteral(u"الصف الثالث الثانوي"),  QStringLiteral(u"الصف الأول الإعدادي"),
                             QStringLiteral(u"الصف الثاني الإعدادي"), QStringLiteral(u"الصف الثالث الإعدادي"),
                             QStringLiteral(u"المرحلة الابتدائية"),   QStringLiteral(u"ولي أمر طالب")};
  return g;
}

QString PostComment::writerKey() const { return community_role::toStored(writer); }

QString PostComment::badge() const {
  switch (writer) {
    case CommunityRole::teacher:
      return nameClaimed ? QStringLiteral(u"✔ معلم") : QStringLiteral(u"معلم");
    case CommunityRole::parent:
      return QStringLiteral(u"ولي أمر");
    case CommunityRole::student:
      break;
  }
  return grade.isEmpty() ? QStringLiteral(u"طالب") : grade;
}

CommunityUserRef PostComment::storedAuthor() const {
  return {storedName, role, authorUid, authorDeviceId, authorActorKey, {}};
}

CommunityUserRef PostComment::shownAuthor() const {
  return {name, writerKey(), authorUid, authorDeviceId, authorActorKey, {}};
}
