// One comment under a post ("teachers_posts/{id}/comments"), read once from its stored document:
// the writer as stored (what blocks are compared with) and as shown, the text and the reply.
#pragma once
#include <QString>
#include <QStringList>

#include "community/blocked_user_entry.h"
#include "services/community_role.h"
#include "platform/core/json.h"

struct PostComment {
  QString id;
  QString storedName;  // "authorName" as stored, empty when absent
  QString name;        // shown: the stored name trimmed, "طالب مجتهد" when empty
  QString role;        // "role" as stored, "student" when absent
  QString grade;
  CommunityRole writer = CommunityRole::student;  // a parent also by the grade "ولي أمر طالب"
  QString text;
  QString replyToAuthor;
  QString authorUid;
  QString authorDeviceId;
  QString authorActorKey;
  QString authorPhotoUrl;  // a teacher's picture as stored (the store checks it is the writer's own)
  // The name is the writer's verified claimed name, as the store checked it ("authorNameClaimed").
  bool nameClaimed = false;

  static PostComment fromDocument(const QString &id, const Json &data);

  // "teacher", "parent" or "student".
  QString writerKey() const;
  // Beside the name: "✔ معلم" for a teacher under its claimed name, "معلم" for one under a
  // display name, "ولي أمر", else the grade or "طالب".
  QString badge() const;
  // The grades a student's or parent's comment names, as the sheet offers them; the store takes
  // no other (nor any for a teacher but its own).
  static const QStringList &gradeLabels();
  // The writer as stored, for telling whether the viewer blocked them.
  CommunityUserRef storedAuthor() const;
  // The writer as the row shows them, for a new block.
  CommunityUserRef shownAuthor() const;
};
