// What the AI teacher asks of a dictionary: entries for a word or phrase, instantly from the
// device or completed online, and a public translation of a short text. The app's dictionary
// answers by default; tests install a small one of their own.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "dictionary/dictionary_entry.h"

class TeacherDictionary {
 public:
  virtual ~TeacherDictionary() = default;
  virtual QCoro::Task<> init() = 0;
  virtual QCoro::Task<QList<DictionaryEntry>> search(QString query) = 0;
  virtual QList<DictionaryEntry> searchOfflineInstant(const QString &query) const = 0;
  // The trimmed translation, or nothing on any failure or an empty result.
  virtual QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString from, QString to) = 0;
};

class TeacherDictionaryService {
 public:
  static bool isArabicQuery(const QString &text);

  static QCoro::Task<> init();
  static QCoro::Task<QList<DictionaryEntry>> search(QString query);
  static QList<DictionaryEntry> searchOfflineInstant(const QString &query);
  static QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString from, QString to);

  // nullptr restores the app's dictionary.
  static void install(std::shared_ptr<TeacherDictionary> dictionary);
  static void resetForTesting();
};
