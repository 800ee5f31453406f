// A novel or story question of a question bank.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

struct BankNovelQuestion {
  QString id;
  int chapter = 1;
  QString question;
  QString modelAnswer;
  QString notesAr;
  QStringList assessmentPoints;

  static BankNovelQuestion fromJson(const Json &object);
};
