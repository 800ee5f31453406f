// The cloud side of the usage counters: merges the day's document with server-side
// increments under literal dotted field names ("events.<key>", "details.<key>").
#pragma once
#include <QCoroTask>
#include <QString>

class UsageCounterCloud {
 public:
  static QCoro::Task<> increment(QString date, QString eventKey, QString detailKey);
};
