// The quick word sheet's last resort: a single word from the curriculum word list, anything
// else translated English to Arabic online. Never fails; answers are kept for the process,
// except a failed translation, so a later try can still succeed.
#pragma once
#include <QCoroTask>
#include <QString>

struct QuickDictionaryResult {
  QString word;
  QString translation;
  QString kind;
  QString phonetic;  // null: absent
  QString exampleEn;
  QString exampleAr;
  QString synonyms;
  bool fromCurriculum = false;
};

class QuickDictionaryService {
 public:
  static QString failureText();
  static QCoro::Task<QuickDictionaryResult> lookup(QString text);
  // ASCII letters, digits, white space and "-" kept; trimmed; lower-cased.
  static QString cleanWord(const QString &text);
  static void resetForTesting();
};
