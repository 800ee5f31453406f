// Who a free-text author name is: the canonical teacher key every social record stores, the
// cleaned display name the library shows, whether a text names a teacher at all, and the
// display forms with a title or a greeting. The key's every step is part of stored data (feed
// posts, counters, photos are filed by it), so it must not change between versions.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

struct TeacherInfo {
  QString name;   // the directory's display name
  QString photo;  // photo address, empty when the deployment gives none
  QString alias;
};

class TeachersService {
 public:
  // The built-in directory, in its fixed order.
  static const QList<TeacherInfo> &knownTeachers();
  // The normalised phrases that mark an author text as no teacher.
  static const QStringList &invalidAuthorPhrases();

  static QString teacherKey(const QString &name);
  static QString cleanAuthorName(const QString &author, const QStringList &labels = {}, const QString &title = {});
  static bool isValidTeacherName(const QString &text);

  static QString formatTeacherName(const QString &name);
  static QString formatAttribution(const QString &name);
  static QString formatGreeting(const QString &name);
  static QString cleanSummaryText(const QString &summary);

  // The photo directory. The sync runs once a run (later calls complete false at once) and
  // says whether the directory changed; the deployment's web page ("endpoints.webHost", http
  // or https) is read at most every 6 hours once a map was saved, never when unset.
  static QCoro::Task<bool> syncFromWebsite();
  static QCoro::Task<bool> syncFirestoreTeacherPhotos();
  // The photo behind a name, from memory only; empty when none.
  static QString getPhotoUrl(const QString &name);
  static void resetPhotoDirectoryForTesting();

  // Internal steps, public for the grouping and their tests.
  static QString stripGluedFields(const QString &text);
  static QString canonicalizeTeacherName(const QString &text);
  // The index of the known teacher whose key equals this key, or -1.
  static int knownTeacherWithKey(const QString &key);
};
