#include "services/community_role.h"

CommunityRole community_role::fromStored(const QString &text) {
  if (text == QLatin1String("teacher")) return CommunityRole::teacher;
  if (text == QLatin1String("parent")) return CommunityRole::parent;
  return CommunityRole::student;
}

QString community_role::toStored(CommunityRole role) {
  switch (role) {
    case CommunityRole::teacher:
      return QStringLiteral("teacher");
    case CommunityRole::parent:
      return QStringLiteral("parent");
    case CommunityRole::student:
      break;
  }
  return QStringLiteral("student");
}
