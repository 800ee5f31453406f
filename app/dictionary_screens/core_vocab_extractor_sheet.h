// The core exam words of a grade's unit or of one lesson group, spoken on request and copied
// as one numbered list.
#pragma once
#include <QCoroTask>
#include <QList>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"
#include "platform/ui/sheet_frame.h"

class QVBoxLayout;

class CoreVocabExtractorSheet : public SheetFrame {
  Q_OBJECT
 public:
  static QCoro::Task<> show(QWidget *context, BankGradeInfo grade, QList<BankUnit> units);
  CoreVocabExtractorSheet(BankGradeInfo grade, QList<BankUnit> units, QWidget *host);

  QList<BankVocab> listedWords() const;
  QString listTitle() const;
  void copyWords();

 private:
  QCoro::Task<> load();
  void rebuild();
  BankGradeInfo grade_;
  QList<BankUnit> units_;
  int unitIndex_ = 0;
  QString lessonId_ = QStringLiteral("all");
  bool loading_ = false;
  QVBoxLayout *body_ = nullptr;
};
