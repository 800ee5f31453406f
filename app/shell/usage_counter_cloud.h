// The cloud side of the usage counters: one event record per event under the day's document,
// "app_telemetry/daily_<date>/events/<new id>", with the event key, the detail key when there
// is one, the date and a server timestamp. The operators count the records of a day.
#pragma once
#include <QCoroTask>
#include <QString>

class UsageCounterCloud {
 public:
  static QCoro::Task<> increment(QString date, QString eventKey, QString detailKey);
};
