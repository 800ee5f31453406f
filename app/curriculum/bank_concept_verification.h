// A true/false concept check of a question bank.
#pragma once
#include <QString>

#include "platform/core/json.h"

struct BankConceptVerification {
  QString id;
  QString statement;
  bool isTrue = false;
  QString justificationAr;

  static BankConceptVerification fromJson(const Json &object);
};
