// One comment under a post ("teachers_posts/{id}/comments"), read once from its stored document:
// the writer as stored (what blocks are compared with) and as shown, the text and the reply.
#pragma once
#include <QString>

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
  QString authorPhotoUrl;  // a teacher's picture as stored, empty when none

  static PostComment fromDocument(const QString &id, const Json &data);

  // "teacher", "parent" or "student".
  QString writerKey() const;
  // Beside the name: "✔ معلم", "ولي أمر", else the grade or "طالب".
  QString badge() const;
  // The writer as stored, for telling whether the viewer blocked them.
  CommunityUserRef storedAuthor() const;
  // The writer as the row shows them, for a new block.
  CommunityUserRef shownAuthor() const;
};
