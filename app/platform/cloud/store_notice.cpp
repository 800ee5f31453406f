#include "platform/cloud/store_notice.h"

#include <QDir>
#include <QFileInfo>

QString StoreNotice::shownPath() const {
  switch (kind) {
    case Kind::none:
    case Kind::full:
      return {};
    case Kind::readOnly:
      return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    default:
      return QDir::toNativeSeparators(path);
  }
}

QString StoreNotice::text() const {
  const QString where = shownPath();
  // The path reads left to right inside the Arabic text.
  return where.isEmpty() ? message() : message() + QStringLiteral("\n") + QChar(0x2066) + where + QChar(0x2069);
}

QString StoreNotice::message() const {
  const QString nothingKept = QStringLiteral(u"فلن تُحفظ الحسابات والبيانات في هذه الجلسة.");
  switch (kind) {
    case Kind::none:
      return {};
    case Kind::damagedKeptAside:
      return QStringLiteral(
          u"تعذرت قراءة مخزن بيانات التطبيق لأن ملفه تالف، فبدأ التطبيق بمخزن جديد فارغ وقد تحتاج إلى "
          u"تسجيل الدخول من جديد. لم يُحذف الملف القديم، وهو محفوظ في:");
    case Kind::damagedLeftInPlace:
      return QStringLiteral(u"ملف مخزن بيانات التطبيق تالف ولم يمكن نقله جانباً، ") + nothingKept +
             QStringLiteral(u" لم يُحذف الملف، وهو في:");
    case Kind::readOnly:
      return QStringLiteral(
          u"لا يمكن الكتابة في مخزن بيانات التطبيق (الملف أو مجلده للقراءة فقط)، فلن يُحفظ أي تغيير "
          u"ولن يمكن إنشاء حساب أو تسجيل الدخول حتى تُمنح صلاحية الكتابة على المجلد:");
    case Kind::full:
      return QStringLiteral(u"لا توجد مساحة كافية على القرص لفتح مخزن بيانات التطبيق، ") + nothingKept +
             QStringLiteral(u" أفرغ بعض المساحة ثم أعد تشغيل التطبيق.");
    case Kind::newerSchema:
      return QStringLiteral(
          u"مخزن بيانات التطبيق أنشأه إصدار أحدث من التطبيق، فلن يُستخدم في هذه الجلسة ولم يُغيَّر. "
          u"حدّث التطبيق لاستخدامه. الملف في:");
    case Kind::folderInTheWay:
      return QStringLiteral(u"تعذر فتح مخزن بيانات التطبيق لأن مكان ملفه يشغله مجلد بالاسم نفسه (cloud.sqlite)، ") +
             nothingKept + QStringLiteral(u" انقل هذا المجلد أو غيّر اسمه ثم أعد تشغيل التطبيق. المجلد في:");
    case Kind::failed:
      break;
  }
  return QStringLiteral(u"تعذر فتح مخزن بيانات التطبيق، ") + nothingKept +
         QStringLiteral(u" أعد تشغيل التطبيق، وإن تكرر ذلك فتأكد من أن نسخة أخرى من التطبيق ليست مفتوحة. الملف في:");
}
