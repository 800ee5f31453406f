#include "shell/notification_type_style.h"
#include "platform/core/arabic_count.h"

#include <QDateTime>

#include "platform/ui/app_theme.h"

NotificationTypeStyle notificationTypeStyle(const QString &type) {
  // The type colours are fixed, the same in both modes.
  if (type == QLatin1String("like"))
    return {QStringLiteral(u"إعجاب بمنشور"), QStringLiteral(u"♥"), QColor(ThemeAccents::rose)};
  if (type == QLatin1String("profile_like"))
    return {QStringLiteral(u"تقدير لصفحتك"), QStringLiteral(u"♥"), QColor(ThemeAccents::rose)};
  if (type == QLatin1String("testimonial"))
    return {QStringLiteral(u"تقييم جديد"), QStringLiteral(u"★"), QColor(ThemeAccents::gold)};
  if (type == QLatin1String("comment"))
    return {QStringLiteral(u"تعليق"), QStringLiteral(u"💬"), QColor(ThemeAccents::mint)};
  if (type == QLatin1String("poll"))
    return {QStringLiteral(u"استطلاع"), QStringLiteral(u"📊"), QColor(ThemeAccents::lavender)};
  if (type == QLatin1String("announcement"))
    return {QStringLiteral(u"تنبيه"), QStringLiteral(u"📢"), QColor(ThemeAccents::gold)};
  return {QStringLiteral(u"تنبيه"), QStringLiteral(u"🏫"), QColor(ThemeAccents::skyBlue)};
}

QString notificationAgeText(const QDateTime &when, const QDateTime &now) {
  const qint64 seconds = when.secsTo(now);
  if (seconds < 60) return QStringLiteral(u"الآن");
  const qint64 minutes = seconds / 60;
  if (minutes < 60) return QStringLiteral(u"منذ ") + arabicCount(minutes, arabic_nouns::minute);
  const qint64 hours = minutes / 60;
  if (hours < 24) return QStringLiteral(u"منذ ") + arabicCount(hours, arabic_nouns::hour);
  const qint64 days = hours / 24;
  if (days < 7) return QStringLiteral(u"منذ ") + arabicCount(days, arabic_nouns::day);
  const QDate date = when.toLocalTime().date();
  return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}
