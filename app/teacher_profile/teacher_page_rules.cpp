/*
 * Decides whose page is shown and what the viewer may do, from plain values with no stored state
 * apart from one constant date. isSelfAccount() compares account ids, and isOwner() and
 * canManage() each add one condition to it. The wall's order and the counters' text are worked out
 * here too.
 */
#include "teacher_profile/teacher_page_rules.h"

#include <QDateTime>
#include <algorithm>

#include "teacher_accounts/teachers_service.h"

namespace teacher_page_rules {

// Tab 7 becomes 4 and -1 becomes 0.
int clampTab(int tab) { return std::clamp(tab, 0, tabCount - 1); }

QString pageName(const QString &teacherName) { return TeachersService::cleanAuthorName(teacherName); }

QString pageKey(const QString &teacherName) { return TeachersService::teacherKey(pageName(teacherName)); }

std::optional<TeacherProfile> ownProfileFallback(const QString &key, const std::optional<TeacherProfile> &signedIn,
                                                 const QString &signedInUid) {
  // An empty signed-in id is refused first, since it would equal the empty uid of a profile
  // without an account.
  if (!signedIn || signedInUid.isEmpty() || signedIn->uid != signedInUid || key.isEmpty()) return std::nullopt;
  const QString claimed = TeachersService::teacherKey(signedIn->claimedTeacherName);
  const QString display = TeachersService::teacherKey(signedIn->displayName);
  if ((!claimed.isEmpty() && claimed == key) || (!display.isEmpty() && display == key)) return signedIn;
  return std::nullopt;
}

bool isSelfAccount(const std::optional<TeacherProfile> &pageProfile, const QString &signedInUid) {
  return !signedInUid.isEmpty() && pageProfile && pageProfile->uid == signedInUid;
}

bool isOwner(const std::optional<TeacherProfile> &pageProfile, const QString &signedInUid) {
  // The page resolved to the signed-in account: its verification makes it the owner, whichever
  // name it claimed (what visitors read goes by the claimed name, see isVerifiedPage).
  return isSelfAccount(pageProfile, signedInUid) && pageProfile->isVerified;
}

bool canManage(const std::optional<TeacherProfile> &pageProfile, const QString &signedInUid, bool previewAsVisitor) {
  return !previewAsVisitor && isSelfAccount(pageProfile, signedInUid);
}

bool isVerifiedPage(const std::optional<TeacherProfile> &pageProfile, const QString &name) {
  // The names are compared as trimmed text, not as keys, so another spelling with the same key
  // does not count as verified.
  return pageProfile && pageProfile->isVerified && pageProfile->claimedTeacherName.trimmed() == name.trimmed();
}

namespace {
QDateTime createdAt(const CommunityPost &post) {
  static const QDateTime fallback(QDate(2020, 1, 1), QTime(0, 0));
  const QString text = post.createdAt;
  if (text.isEmpty()) return fallback;
  QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  // The second format is tried only when the first fails; text that neither reads gets the
  // fallback date.
  if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
  return parsed.isValid() ? parsed : fallback;
}
}  // namespace

void sortWall(QList<CommunityPost> &posts) {
  // The stable sort keeps posts with equal pin and time, such as several without a date, in their
  // incoming order.
  std::stable_sort(posts.begin(), posts.end(), [](const CommunityPost &a, const CommunityPost &b) {
    const bool pa = a.isPinned, pb = b.isPinned;
    if (pa != pb) return pa;
    return createdAt(a) > createdAt(b);
  });
}

QString counterText(std::optional<qint64> count, bool ready, bool ownFlag) {
  // A given count is shown even while ready is false; without one, ready and a set flag give "1".
  if (count) return QString::number(*count);
  if (!ready) return QStringLiteral("...");
  return QString::number(ownFlag ? 1 : 0);
}

}  // namespace teacher_page_rules
