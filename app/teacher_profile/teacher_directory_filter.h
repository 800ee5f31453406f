// The teachers directory's list: the library's teachers ranked by their files, without the
// teachers a block stands between, narrowed by the search text and the grade, numbered by
// their place in what is shown.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "library/post.h"

struct TeacherDirectoryEntry {
  QString name;
  PostList files;
  int rank = 0;  // 1-based place in the shown list
};

namespace teacher_directory {
// True for a teacher that must not be listed (the viewer blocked them or was blocked).
using HiddenTest = std::function<bool(const QString &name)>;

// The block test of the signed-in actor, from the moderation service's memory.
bool isHiddenByBlocks(const QString &name);

// Matches the trimmed query as a plain substring of the name, or (when the query has a
// teacher key) its key inside the name's key; a blank query matches all.
bool matchesQuery(const QString &name, const QString &query);
// An empty grade id matches all; otherwise one of the files is of that grade.
bool hasGrade(const PostList &files, const QString &gradeId);

QList<TeacherDirectoryEntry> entries(const PostList &posts, const QString &query, const QString &gradeId,
                                     const HiddenTest &hidden);

// The short labels of the first three distinct grades of the files, in file order.
QStringList gradeLabels(const PostList &files);
// The library grades that any file of these entries has, in the library's grade order.
QList<GradeDef> gradesOf(const QList<TeacherDirectoryEntry> &entries);
}  // namespace teacher_directory
