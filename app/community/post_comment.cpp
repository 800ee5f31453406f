#include "community/post_comment.h"

#include "community/community_post.h"

PostComment PostComment::fromDocument(const QString &id, const Json &data) {
  using community_post::text;
  PostComment c;
  c.id = id;
  c.storedName = text(data, "authorName");
  c.name = c.storedName.trimmed();
  if (c.name.isEmpty()) c.name = QStringLiteral(u"طالب مجتهد");
  c.role = text(data, "role", QStringLiteral("student"));
  c.grade = text(data, "grade");
  c.writer = c.role == QLatin1String("teacher")                                                  ? Writer::teacher
             : (c.role == QLatin1String("parent") || c.grade == QStringLiteral(u"ولي أمر طالب")) ? Writer::parent
                                                                                                 : Writer::student;
  c.text = text(data, "text");
  c.replyToAuthor = text(data, "replyToAuthor");
  c.authorUid = text(data, "authorUid");
  c.authorDeviceId = text(data, "authorDeviceId");
  c.authorActorKey = text(data, "authorActorKey");
  return c;
}

QString PostComment::writerKey() const {
  switch (writer) {
    case Writer::teacher:
      return QStringLiteral("teacher");
    case Writer::parent:
      return QStringLiteral("parent");
    case Writer::student:
      break;
  }
  return QStringLiteral("student");
}

QString PostComment::badge() const {
  switch (writer) {
    case Writer::teacher:
      return QStringLiteral(u"✔ معلم");
    case Writer::parent:
      return QStringLiteral(u"ولي أمر");
    case Writer::student:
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
