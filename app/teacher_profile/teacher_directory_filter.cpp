/*
 * Builds the teachers directory from the library's posts. entries() groups the posts by teacher,
 * drops names the hidden test refuses, applies the query and the grade, and ranks what is left;
 * isHiddenByBlocks() has the shape of that test. gradeLabels() and gradesOf() then read the grades
 * of the files found.
 */
#include "teacher_profile/teacher_directory_filter.h"

#include <QSet>

#include "community/teacher_moderation_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_file_grouping.h"
#include "teacher_accounts/teachers_service.h"
#include "services/community_role.h"

namespace teacher_directory {

bool isHiddenByBlocks(const QString &name) {
  const QString key = TeachersService::teacherKey(name);
  const auto profile = TeacherAuthService::getCachedProfileFor(name);
  // Without a cached profile the uid stays empty and the block tests have only the name and its
  // key to go on.
  const QString uid = profile ? profile->uid : QString();
  CommunityUserRef ref;
  ref.name = name;
  ref.role = community_role::toStored(CommunityRole::teacher);
  ref.uid = uid;
  ref.teacherKey = key;
  return TeacherModerationService::isUserBlockedByMe(ref) ||
         TeacherModerationService::isMeBlockedByTeacherSync(key, name, uid);
}

bool matchesQuery(const QString &name, const QString &query) {
  const QString q = query.trimmed();
  if (q.isEmpty() || name.contains(q)) return true;
  const QString qk = TeachersService::teacherKey(q);
  // Any string contains the empty string, so a query without a key would match every teacher if
  // the first test were dropped.
  return !qk.isEmpty() && TeachersService::teacherKey(name).contains(qk);
}

bool hasGrade(const PostList &files, const QString &gradeId) {
  if (gradeId.isEmpty()) return true;
  return std::any_of(files.begin(), files.end(), [&](const Post &p) { return p.grade && p.grade->gradeId == gradeId; });
}

QList<TeacherDirectoryEntry> entries(const PostList &posts, const QString &query, const QString &gradeId,
                                     const HiddenTest &hidden) {
  QList<TeacherDirectoryEntry> out;
  for (const auto &[name, files] : TeacherFileGrouping<Post>::getGroupedTeachers(posts)) {
    if (hidden && hidden(name)) continue;
    if (!matchesQuery(name, query) || !hasGrade(files, gradeId)) continue;
    // The rank is taken before the append, so the third teacher kept gets 3 however many were
    // skipped before.
    out.append({name, files, static_cast<int>(out.size()) + 1});
  }
  return out;
}

QStringList gradeLabels(const PostList &files) {
  QStringList labels;
  for (const Post &p : files) {
    if (!p.grade || p.grade->shortLabel.isEmpty() || labels.contains(p.grade->shortLabel)) continue;
    labels.append(p.grade->shortLabel);
    if (labels.size() == 3) break;
  }
  return labels;
}

QList<GradeDef> gradesOf(const QList<TeacherDirectoryEntry> &entries) {
  QSet<QString> seen;
  for (const TeacherDirectoryEntry &e : entries)
    for (const Post &p : e.files)
      if (p.grade) seen.insert(p.grade->gradeId);
  QList<GradeDef> out;
  // Walking the library's list gives its order and leaves out ids it does not know.
  for (const GradeDef &g : libraryGrades())
    if (seen.contains(g.gradeId)) out.append(g);
  return out;
}
}  // namespace teacher_directory
