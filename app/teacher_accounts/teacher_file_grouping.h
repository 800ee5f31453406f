// Library files grouped by teacher: every teacher who published files, ranked by their number,
// and one teacher's files, derived from the catalogue each time (nothing is stored). The
// library's file record lives above this area, so the grouping takes any record with the
// text members id, title and author.
#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

struct TeacherFileFacts {
  QString id;
  QString title;
  QString author;
};

struct TeacherFileGroup {
  QString name;
  QList<int> files;  // positions in the catalogue, in the order met
};

struct TeacherRankInfo {
  QString title;
  QString tierText;
  QColor color;
  QString icon;
  bool isTopThree = false;
};

namespace teacher_file_grouping {

// The groups in ranked order: most files first, equal counts by name.
QList<TeacherFileGroup> group(const QList<TeacherFileFacts> &files);
// Positions of a teacher's files: its group's, or those whose author or title names it.
QList<int> filesFor(const QString &name, const QList<TeacherFileFacts> &files, const QList<TeacherFileGroup> &groups);
TeacherRankInfo rankInfo(int rank, int fileCount);

}  // namespace teacher_file_grouping

// The grouping over the library's records, memoised on the catalogue's size and first id.
template <typename File>
class TeacherFileGrouping {
 public:
  using Groups = QList<QPair<QString, QList<File>>>;

  static const Groups &getGroupedTeachers(const QList<File> &files) {
    Memo &m = memo();
    const QString firstId = files.isEmpty() ? QString() : files.first().id;
    if (m.result && m.count == files.size() && m.firstId == firstId) return *m.result;
    m.facts.clear();
    for (const File &file : files) m.facts.append({file.id, file.title, file.author});
    m.groups = teacher_file_grouping::group(m.facts);
    auto result = std::make_shared<Groups>();
    for (const TeacherFileGroup &g : m.groups) {
      QList<File> list;
      for (int i : g.files) list.append(files[i]);
      result->append({g.name, list});
    }
    m.count = files.size();
    m.firstId = firstId;
    m.result = result;
    return *m.result;
  }

  static QList<File> getPostsForTeacher(const QString &name, const QList<File> &files) {
    getGroupedTeachers(files);
    QList<File> out;
    for (int i : teacher_file_grouping::filesFor(name, memo().facts, memo().groups)) out.append(files[i]);
    return out;
  }

 private:
  struct Memo {
    qsizetype count = -1;
    QString firstId;
    QList<TeacherFileFacts> facts;
    QList<TeacherFileGroup> groups;
    std::shared_ptr<Groups> result;
  };
  static Memo &memo() {
    static Memo m;
    return m;
  }
};
