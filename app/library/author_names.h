// The author texts of library files made presentable: description fields glued to the text cut
// off, a teacher's title word normalised, and "غير مذكور" where no name is left. The teacher
// directory's list of known teachers is not consulted here.
#pragma once
#include <QString>
#include <QStringList>

class AuthorNames {
 public:
  // A field label glued to the word before it ("...الصفحات:") gets " • " in front; white space
  // collapsed.
  static QString cleanSummaryText(const QString &text);
  // The display name of an author text (a teacher's name in the labels wins), or "غير مذكور".
  static QString cleanAuthorName(const QString &author, const QStringList &labels = {}, const QString &title = {});
  // 5 to 42 characters with letters, a teacher's title and 2 to 5 words.
  static bool isValidTeacherName(const QString &author);
};
