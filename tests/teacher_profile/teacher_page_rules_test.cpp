// Who a teacher's page belongs to and what its viewer may do, decided by account id; the
// wall's order and the page's figures.
#include <gtest/gtest.h>

#include "teacher_accounts/teachers_service.h"
#include "teacher_profile/teacher_page_rules.h"

namespace {
using namespace teacher_page_rules;

// Fills just the fields the page rules are tested on. Left at their defaults, the last two give an
// unverified account that claims no name.
TeacherProfile profileOf(const QString &uid, const QString &displayName, bool verified = false,
                         const QString &claimed = {}) {
  TeacherProfile p;
  p.uid = uid;
  p.displayName = displayName;
  p.isVerified = verified;
  p.claimedTeacherName = claimed;
  return p;
}

TEST(TeacherPageRules, ThePageKeyIsTheTeacherKeyOfTheCleanedName) {
  const QString name = QStringLiteral("Mona Adel");
  // The expected key is built from the same two service steps, cleaning first and then keying, so
  // the test pins the composition and not a literal spelling of the key.
  EXPECT_EQ(pageKey(name), TeachersService::teacherKey(TeachersService::cleanAuthorName(name)));
  // Posts, counters and flags are filed by the key, so the spellings of one name meet there.
  EXPECT_EQ(pageKey(QStringLiteral("  Mona Adel ")), pageKey(name));
  // If names came out as an empty key, the two equalities above would still hold; this rules that
  // out.
  EXPECT_FALSE(pageKey(name).isEmpty());
  EXPECT_EQ(pageName(QStringLiteral("  Mona Adel ")), TeachersService::cleanAuthorName(QStringLiteral("  Mona Adel ")));
}

TEST(TeacherPageRules, ManageModeGoesByTheAccountThePageResolvedTo) {
  // The three expected flags follow different conditions. Self needs the page's uid to equal the
  // signed-in one, owner also needs the profile to be verified, and manage is self with preview
  // off. The claimed name plays no part, which the "Someone Else" row shows.
  const struct {
    const char *what;
    std::optional<TeacherProfile> pageProfile;
    QString signedIn;
    bool preview;
    bool self, owner, manage;
  } cases[] = {
      {"nobody signed in", profileOf("mona", "Mona Adel", true, "Mona Adel"), "", false, false, false, false},
      {"profile not loaded yet", std::nullopt, "mona", false, false, false, false},
      {"the page's own account", profileOf("mona", "Mona Adel"), "mona", false, true, false, true},
      {"the verified owner", profileOf("mona", "Mona Adel", true, "Mona Adel"), "mona", false, true, true, true},
      {"verified for another name", profileOf("mona", "Mona Adel", true, "Someone Else"), "mona", false, true, true,
       true},
      {"the owner previewing", profileOf("mona", "Mona Adel", true, "Mona Adel"), "mona", true, true, true, false},
      // Another account, even one whose display name is the page's name, never manages it.
      {"another account of the same name", profileOf("mona", "Mona Adel", true, "Mona Adel"), "sara", false, false,
       false, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(isSelfAccount(c.pageProfile, c.signedIn), c.self) << c.what;
    EXPECT_EQ(isOwner(c.pageProfile, c.signedIn), c.owner) << c.what;
    EXPECT_EQ(canManage(c.pageProfile, c.signedIn, c.preview), c.manage) << c.what;
  }
}

TEST(TeacherPageRules, ANameNobodyHoldsFallsToTheSignedInTeacherOfThatKey) {
  const QString key = pageKey(QStringLiteral("Mona Adel"));
  const TeacherProfile byDisplay = profileOf("mona", "Mona Adel");
  // The display name "M." is not the page's name, so the match has to come from the claimed name,
  // and it counts although the profile is unverified.
  const TeacherProfile byClaim = profileOf("mona", "M.", false, "Mona Adel");
  EXPECT_EQ(ownProfileFallback(key, byDisplay, "mona")->uid, "mona");
  EXPECT_EQ(ownProfileFallback(key, byClaim, "mona")->uid, "mona");
  EXPECT_FALSE(ownProfileFallback(key, profileOf("sara", "Sara"), "sara"));
  // A cached profile of another account than the signed-in one is never taken.
  EXPECT_FALSE(ownProfileFallback(key, byDisplay, "sara"));
  // An empty signed-in id and an empty page key each give no profile, even with a cached profile
  // that matches otherwise.
  EXPECT_FALSE(ownProfileFallback(key, byDisplay, ""));
  EXPECT_FALSE(ownProfileFallback(QString(), byDisplay, "mona"));
}

TEST(TeacherPageRules, PinnedPostsComeFirstThenTheNewest) {
  const QList<Json> docs{Json{{"docId", "old-pinned"}, {"isPinned", true}, {"createdAt", "2024-01-01T10:00:00.000"}},
                         Json{{"docId", "undated"}},
                         Json{{"docId", "new"}, {"createdAt", "2025-03-01T10:00:00.000"}},
                         Json{{"docId", "pinned-as-text"}, {"isPinned", "true"}, {"createdAt", "2019-05-01T10:00:00"}},
                         Json{{"docId", "broken-date"}, {"createdAt", "yesterday"}, {"isPinned", false}},
                         Json{{"docId", "new-pinned"}, {"isPinned", true}, {"createdAt", "2025-06-01T10:00:00.000"}}};
  QList<CommunityPost> posts;
  for (const Json &d : docs) posts << CommunityPost::fromJson(d);
  // Worked through: the two boolean pins lead, June 2025 before January 2024. March 2025 follows,
  // then the two posts counted as 2020, which tie and stay in input order. A pin stored as the
  // text "true" is not a pin, so that post sorts by its 2019 date and lands last.
  sortWall(posts);
  QStringList order;
  for (const CommunityPost &p : posts) order << p.id;
  // Undated and unreadable dates count as 1 January 2020: after 2025, before 2019.
  EXPECT_EQ(order, (QStringList{"new-pinned", "old-pinned", "new", "undated", "broken-date", "pinned-as-text"}));
}

TEST(TeacherPageRules, FiguresOfThePage) {
  // Tabs run from 0 to 4, and an index outside that range moves to the nearer end.
  EXPECT_EQ(clampTab(-1), 0);
  EXPECT_EQ(clampTab(7), 4);
  EXPECT_EQ(clampTab(3), 3);

  // Without a number, the second argument decides between the dots and a digit, and the third
  // makes that digit 1 or 0. A number present wins over both flags and is printed without
  // separators.
  EXPECT_EQ(counterText(std::nullopt, false, true), "...");
  EXPECT_EQ(counterText(std::nullopt, true, true), "1");
  EXPECT_EQ(counterText(std::nullopt, true, false), "0");
  EXPECT_EQ(counterText(1234567, false, false), "1234567");
}

}  // namespace
