// Who a teacher's page belongs to and what its viewer may do there, with the page's orderings
// and figures. Pure functions of the page's name, the loaded profile and the signed-in
// account, so every screen and test decides them the same way.
//
// Rights go by account id: the page belongs to the account of the profile it resolved to,
// and only that signed-in account manages it. A name that merely matches never grants the
// tools (anyone can type any display name).
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "community/community_post.h"
#include "platform/core/json.h"
#include "teacher_accounts/teacher_profile.h"

namespace teacher_page_rules {

constexpr int tabCount = 5;
enum Tab { wallTab = 0, notesTab = 1, galleryTab = 2, testimonialsTab = 3, aboutTab = 4 };
int clampTab(int tab);

// The page's name as shown (the author text cleaned) and its key (posts, counters, flags).
QString pageName(const QString &teacherName);
QString pageKey(const QString &teacherName);

// The profile the page shows when the lookup by name found none: the signed-in teacher's own,
// when its claimed name or its display name has the page's key (nobody else holds the name).
std::optional<TeacherProfile> ownProfileFallback(const QString &pageKey, const std::optional<TeacherProfile> &signedIn,
                                                 const QString &signedInUid);

// The signed-in account is the account the page resolved to.
bool isSelfAccount(const std::optional<TeacherProfile> &pageProfile, const QString &signedInUid);
// ... and that account is verified.
bool isOwner(const std::optional<TeacherProfile> &pageProfile, const QString &signedInUid);
bool canManage(const std::optional<TeacherProfile> &pageProfile, const QString &signedInUid, bool previewAsVisitor);
// The profile is verified and claims this name.
bool isVerifiedPage(const std::optional<TeacherProfile> &pageProfile, const QString &pageName);

// Pinned first, then newest "createdAt" (missing or unreadable: 1 January 2020, local time).
void sortWall(QList<CommunityPost> &posts);

// The counter as shown: "..." until the counters may be shown; then the count, or (with no
// counters) 1 or 0 from the viewer's own flag.
QString counterText(std::optional<qint64> count, bool ready, bool ownFlag);

}  // namespace teacher_page_rules
