// One multiple-choice question of a question bank, with its options under their letters.
#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "platform/core/json.h"

struct BankMcq {
  QString id;
  QString focus;
  QString q;
  QList<QPair<QString, QString>> options;  // label -> text, in bank order
  QString answerLabel;
  QString answerText;
  QString explanationAr;
  int marks = 1;

  bool hasOption(const QString &label) const;
  QString option(const QString &label) const;  // empty when there is no such label

  static BankMcq fromJson(const Json &object);
};
