// The practice screen of one bank unit: multiple choice with its counts and filters, the
// unit's vocabulary, the story questions, concept checks with terminology tasks, and the mock
// exam. Answers and reveals live in the screen only.
#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"
#include "platform/core/json.h"

class QScrollArea;
class QTabWidget;
class QVBoxLayout;

class UnitPracticeDetailPage : public QWidget {
  Q_OBJECT
 public:
  UnitPracticeDetailPage(BankGradeInfo gradeInfo, BankUnit unit, QWidget *parent = nullptr);

  QTabWidget *tabs() const { return tabs_; }
  // Multiple-choice counts over the unit's own questions: (answered, correct).
  std::pair<int, int> mcqCounts() const;
  void chooseOption(const QString &questionId, const QString &label);
  void chooseTrueFalse(const QString &checkId, bool value);
  void toggleReveal(const QString &id);
  void setMcqFilter(const QString &key);
  void resetAnswers();

  // The filter keys: "الكل", "Vocabulary", "Grammar".
  static bool passesFilter(const QString &focus, const QString &key);

 private:
  void rebuild();
  void fillMcqTab(QVBoxLayout *column, QWidget *panelHost);
  void fillVocabularyTab(QVBoxLayout *column);
  void fillNovelTab(QVBoxLayout *column);
  void fillConceptsTab(QVBoxLayout *column);
  void fillMockExamTab(QVBoxLayout *column);
  QWidget *mcqCard(const BankMcq &question, int number, QWidget *parent);
  QWidget *mockSectionCard(const Json &section, QWidget *parent);
  QWidget *mockOpenQuestion(const Json &question, const QString &sectionId, int number, QWidget *parent);
  QWidget *revealButton(const QString &id, const QString &showText, const QString &hideText, QWidget *parent);
  void openInExamGenerator();

  BankGradeInfo gradeInfo_;
  BankUnit unit_;
  QString mcqFilter_ = QStringLiteral(u"الكل");
  QHash<QString, QString> selectedAnswers_;
  QHash<QString, bool> trueFalseAnswers_;
  QSet<QString> revealedIds_;
  QTabWidget *tabs_ = nullptr;
  QList<QScrollArea *> scrolls_;
  QList<QVBoxLayout *> columns_;
  QWidget *mcqPanel_ = nullptr;
};
