// How the notification center shows an entry's type: badge label, icon and colour.
#pragma once
#include <QColor>
#include <QDateTime>
#include <QString>

struct NotificationTypeStyle {
  QString label;
  QString icon;
  QColor color;
};

NotificationTypeStyle notificationTypeStyle(const QString &type);
// "الآن", "منذ 5 دقيقة", "منذ 2 ساعة", "منذ 3 يوم", or the date as year/month/day.
QString notificationAgeText(const QDateTime &when, const QDateTime &now);
