#include "teacher_accounts/teacher_file_grouping.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "platform/core/arabic_count.h"
#include "platform/core/theme_accents.h"
#include "teacher_accounts/teacher_name_patterns.h"
#include "teacher_accounts/teachers_service.h"

namespace {

qsizetype wordCount(const QString &key) { return key.split(QLatin1Char(' ')).size(); }

QStringList authorParts(const QString &author) {
  QStringList parts;
  for (const QString &part : author.split(teacher_patterns::coAuthorSplit())) {
    if (!part.trimmed().isEmpty()) parts.append(part.trimmed());
  }
  if (parts.isEmpty()) parts.append(author);
  return parts;
}

}  // namespace

namespace teacher_file_grouping {

QList<TeacherFileGroup> group(const QList<TeacherFileFacts> &files) {
  QList<TeacherFileGroup> groups;
  QHash<QString, int> groupOf;  // display name -> position in groups
  QList<QSet<QString>> idsOf;
  QList<QPair<QString, QString>> keyToName;  // in insertion order
  const auto groupFor = [&](const QString &name) {
    if (!groupOf.contains(name)) {
      groupOf.insert(name, int(groups.size()));
      groups.append({name, {}});
      idsOf.append(QSet<QString>());
    }
    return groupOf.value(name);
  };
  const auto nameOfKey = [&](const QString &key) -> QString {
    for (const auto &entry : keyToName) {
      if (entry.first == key) return entry.second;
    }
    return QString();
  };
  const auto add = [&](int g, int file) {
    if (idsOf[g].contains(files[file].id)) return;
    idsOf[g].insert(files[file].id);
    groups[g].files.append(file);
  };
  for (const TeacherInfo &teacher : TeachersService::knownTeachers()) {
    keyToName.append({TeachersService::teacherKey(teacher.name), teacher.name});
    groupFor(teacher.name);
  }
  for (int f = 0; f < files.size(); ++f) {
    for (const QString &part : authorParts(files[f].author)) {
      const QString n = TeachersService::cleanAuthorName(part, {}, files[f].title);
      if (!TeachersService::isValidTeacherName(n)) continue;
      const QString k = TeachersService::teacherKey(n);
      QString target = nameOfKey(k);
      if (target.isEmpty() && !k.isEmpty()) {
        for (const auto &entry : keyToName) {
          const QString &e = entry.first;
          if ((wordCount(e) >= 2 && k.startsWith(e + QLatin1Char(' '))) ||
              (wordCount(k) >= 2 && e.startsWith(k + QLatin1Char(' ')))) {
            target = entry.second;
            break;
          }
        }
        if (target.isEmpty()) {
          keyToName.append({k, n});
          target = n;
        }
      }
      if (target.isEmpty()) target = n;
      add(groupFor(target), f);
    }
    const QString t = TeachersService::teacherKey(files[f].title);
    if (t.isEmpty()) continue;
    for (const TeacherInfo &teacher : TeachersService::knownTeachers()) {
      const QString key = TeachersService::teacherKey(teacher.name);
      if (key.size() >= 5 && t.contains(key)) add(groupFor(teacher.name), f);
    }
  }
  groups.removeIf([](const TeacherFileGroup &g) { return !TeachersService::isValidTeacherName(g.name); });
  std::stable_sort(groups.begin(), groups.end(), [](const TeacherFileGroup &a, const TeacherFileGroup &b) {
    if (a.files.size() != b.files.size()) return a.files.size() > b.files.size();
    return a.name < b.name;
  });
  return groups;
}

QList<int> filesFor(const QString &name, const QList<TeacherFileFacts> &files, const QList<TeacherFileGroup> &groups) {
  const QString k = TeachersService::teacherKey(TeachersService::cleanAuthorName(name));
  if (k.isEmpty()) return {};
  for (const TeacherFileGroup &g : groups) {
    if (TeachersService::teacherKey(g.name) == k) return g.files;
  }
  QList<int> out;
  for (int f = 0; f < files.size(); ++f) {
    const bool byAuthor =
        TeachersService::teacherKey(TeachersService::cleanAuthorName(files[f].author, {}, files[f].title)) == k;
    const bool byTitle = k.size() >= 5 && TeachersService::teacherKey(files[f].title).contains(k);
    if (byAuthor || byTitle) out.append(f);
  }
  return out;
}

TeacherRankInfo rankInfo(int rank, int n) {
  TeacherRankInfo info;
  // The directory's rank marks, the same in both themes.
  if (rank == 1) {
    info = {QStringLiteral(u"المتصدر والأكثر نشراً #1"), {}, QColor(ThemeAccents::gold), QStringLiteral("trophy"), true};
  } else if (rank == 2) {
    info = {QStringLiteral(u"وصيف النشر والتميز #2"),
            {},
            QColor(ThemeAccents::silver),
            QStringLiteral("workspace_premium"),
            true};
  } else if (rank == 3) {
    info = {
        QStringLiteral(u"المركز الثالث في النشر #3"), {}, QColor(ThemeAccents::amber), QStringLiteral("medal"), true};
  } else if (rank > 10) {
    info = {QStringLiteral(u"الترتيب #%1 في الدليل").arg(rank),
            {},
            QColor(BrandColors::navy),
            QStringLiteral("leaderboard"),
            false};
  } else {
    info = {QStringLiteral(u"من كبار المساهمين #%1").arg(rank),
            {},
            QColor(ThemeAccents::violet),
            QStringLiteral("stars"),
            rank <= 3};
  }
  const QString count = arabicCount(n, arabic_nouns::note);
  if (n >= 50)
    info.tierText = QStringLiteral(u"ناشر ماسي (%1)").arg(count);
  else if (n >= 25)
    info.tierText = QStringLiteral(u"ناشر ذهبي (%1)").arg(count);
  else if (n >= 10)
    info.tierText = QStringLiteral(u"ناشر فضي (%1)").arg(count);
  else if (n >= 5)
    info.tierText = QStringLiteral(u"ناشر برونزي معتمد (%1)").arg(count);
  else
    info.tierText = QStringLiteral(u"معلم مساهم بالمكتبة (%1)").arg(count);
  return info;
}

}  // namespace teacher_file_grouping
