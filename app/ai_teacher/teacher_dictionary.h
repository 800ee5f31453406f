// What the AI teacher asks of a dictionary: entries for a word or phrase, instantly from the
// device or completed online, and a public translation of a short text. The dictionary tools
// sit above the AI teacher, so they install their service here; until they do, the entries of
// the question banks' vocabularies answer offline and translation is skipped unless the
// deployment names a translation endpoint.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct DictionaryEntry {
  QString word;
  QString ar;
  QString type;
  QString phonetic;
  QString exampleEn;
  QString exampleAr;
  QStringList synonyms;
  QStringList antonyms;
  QStringList collocations;
  QString forms;
  QString unitLabel;
};

class TeacherDictionary {
 public:
  virtual ~TeacherDictionary() = default;
  virtual QCoro::Task<> init() = 0;
  virtual QCoro::Task<QList<DictionaryEntry>> search(QString query) = 0;
  virtual QList<DictionaryEntry> searchOfflineInstant(const QString &query) const = 0;
  // The trimmed translation, or nothing on any failure or an empty result.
  virtual QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString from, QString to) = 0;
};

class DictionaryService {
 public:
  static bool isArabicQuery(const QString &text);

  static QCoro::Task<> init();
  static QCoro::Task<QList<DictionaryEntry>> search(QString query);
  static QList<DictionaryEntry> searchOfflineInstant(const QString &query);
  static QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString from, QString to);

  // The dictionary tools install theirs; nullptr restores the question-bank vocabulary.
  static void install(std::shared_ptr<TeacherDictionary> dictionary);
  static void resetForTesting();
};

// The public translation request ("/translate_a/single" on the configured host), limited to
// four seconds; nothing when the host is not configured or the answer is unusable.
QCoro::Task<std::optional<QString>> translateThroughPublicEndpoint(QString text, QString from, QString to);
