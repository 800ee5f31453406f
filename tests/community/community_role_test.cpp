// Another user's role as stored on posts, comments, blocks and testimonials: one reading of the
// stored text and one writing.
#include <gtest/gtest.h>

#include "services/community_role.h"

TEST(CommunityRole, StoredTextsReadAndWriteBack) {
  const struct {
    QString stored;
    CommunityRole role;
    QString written;  // what the role is stored as again
  } cases[] = {
      {QStringLiteral("teacher"), CommunityRole::teacher, QStringLiteral("teacher")},
      {QStringLiteral("parent"), CommunityRole::parent, QStringLiteral("parent")},
      {QStringLiteral("student"), CommunityRole::student, QStringLiteral("student")},
      // Absent, unknown or differently written texts are a student, never a teacher's rights.
      {QString(), CommunityRole::student, QStringLiteral("student")},
      {QStringLiteral("Teacher"), CommunityRole::student, QStringLiteral("student")},
      {QStringLiteral(" teacher"), CommunityRole::student, QStringLiteral("student")},
      {QStringLiteral("admin"), CommunityRole::student, QStringLiteral("student")},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(community_role::fromStored(c.stored), c.role) << qPrintable(c.stored);
    EXPECT_EQ(community_role::toStored(community_role::fromStored(c.stored)), c.written) << qPrintable(c.stored);
  }
}
