// The exam PDF engine. For now it holds the two text helpers every PDF builder of the app
// relies on.
#pragma once
#include <QString>

class ExamPdfTemplateEngine {
 public:
  // True when the text holds at least one character of the Arabic script blocks; builders
  // use it to set a run right to left.
  static bool containsArabic(const QString &text);

  // Text items pass through here on their way onto an exam page.
  static QString safePdfText(const QString &text);
};
