// Who is acting in the community, and one block made by a signed-in teacher.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/core/json.h"
#include "services/community_role.h"

struct ActorIdentity {
  QString actorKey;       // "uid_" + user id when signed in, else "dev_" + device id
  QString actorUid;       // empty when signed out
  QString actorDeviceId;  // the installation's id (it begins with "dev_" itself)
  QString actorName;
  QString actorRole;   // "teacher", "parent" or "student"
  QString teacherKey;  // normalised name of a signed-in teacher; empty otherwise
  // Every key under which this actor may have been blocked, without repeats.
  QStringList allCandidateKeys() const;
};

struct BlockedUserEntry {
  QString blockedKey;
  QString blockedUid;         // null string: unknown
  QString blockedDeviceId;    // null string: unknown
  QString blockedTeacherKey;  // null string: not a teacher
  QString blockedName = QStringLiteral(u"مستخدم");
  QString blockedRole = community_role::toStored(CommunityRole::student);
  QString reason;
  QString teacherUid;
  QString teacherKey;
  QString teacherName;
  QDateTime createdAt;

  Json toMap() const;
  static BlockedUserEntry fromMap(const Json &map);
  // "<blocking uid>__<blocked key>", both cleaned.
  QString docId() const;
  bool operator==(const BlockedUserEntry &) const = default;
};

// What a screen knows of a user whose content it shows; any part may be empty.
struct CommunityUserRef {
  QString name;
  QString role;
  QString uid;
  QString deviceId;
  QString actorKey;
  QString teacherKey;
};
