#include "shell/settings_notice_dialog.h"

#include <QDir>

#include "platform/cloud/cloud_app.h"
#include "platform/core/config.h"
#include "shell/startup_notice_dialog.h"

QString settingsNoticeText() {
  if (!Config::fileUnreadable()) return {};
  const bool online = Cloud::app().options().backend == QLatin1String("firebase");
  const QString backend = online ? QStringLiteral(u"السحابة الإلكترونية (Firebase)")
                                 : QStringLiteral(u"التخزين المحلي المدمج على هذا الجهاز فقط (لا مزامنة مع السحابة)");
  return QStringLiteral(
             u"تعذرت قراءة ملف إعدادات التشغيل (فيه خطأ في الصيغة أو لا يمكن فتحه)، فيعمل التطبيق "
             u"بالإعدادات الافتراضية. البيانات في هذه الجلسة محفوظة في: ") +
         backend + QStringLiteral(u". صحّح الملف ثم أعد تشغيل التطبيق. الملف في:");
}

QCoro::Task<> showSettingsNotice(QWidget *window) {
  const QString text = settingsNoticeText();
  if (text.isEmpty() || !window) co_return;
  co_await showStartupNotice(window, QStringLiteral("settingsNotice"), QStringLiteral(u"إعدادات التشغيل"), text,
                             QDir::toNativeSeparators(Config::filePath()));
}
