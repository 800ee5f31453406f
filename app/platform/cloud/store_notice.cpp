/*
 * Turns the state in which the app's local data store was opened into the Arabic text shown to the
 * user. The kind picks both the wording and whether a path follows it: text() joins message() with
 * shownPath(), so the two switches have to agree. For a damaged store that was moved aside,
 * message() also weaves in recoveredPart(), which tells from the recovery counts and sign-in flags
 * what the new store got back. Everything here is derived from the notice's fields, and nothing is
 * changed or read from disk beyond resolving a path.
 */
#include "platform/cloud/store_notice.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/arabic_count.h"

namespace {

// What the fresh store holds of the file kept aside, and what of it is still only in that file.
QString recoveredPart(const StoreRecovery &recovery) {
  // Tested before the counts: what was read never reached the new store, so counting it as
  // recovered would mislead.
  if (recovery.writeFailed) {
    return QStringLiteral(u"فبدأ التطبيق بمخزن جديد فارغ؛ وقد قُرئ من الملف ما أمكن لكن تعذر حفظه في المخزن الجديد.");
  }
  if (recovery.recovered() == 0) {
    return QStringLiteral(u"فبدأ التطبيق بمخزن جديد فارغ، ولم يمكن استرجاع شيء منه: لا الحسابات ولا البيانات.");
  }
  // Kinds with a zero count are left out, so 2 accounts, 0 documents and 5 files give a list of
  // two entries.
  QStringList kinds;
  if (recovery.accounts > 0) kinds << arabicCount(recovery.accounts, arabic_nouns::account);
  if (recovery.documents > 0) kinds << arabicCount(recovery.documents, arabic_nouns::document);
  if (recovery.files > 0) kinds << arabicCount(recovery.files, arabic_nouns::file);
  QString part = QStringLiteral(u"فبدأ التطبيق بمخزن جديد واسترجع إليه ما أمكنت قراءته منه: ") +
                 kinds.join(QStringLiteral(u"، ")) + QStringLiteral(u".");
  // Picks singular or plural wording below; 2 accounts already take the plural form.
  const bool one = recovery.accounts == 1;
  // The order matters: the later branches speak of recovered accounts, so having none must be
  // ruled out first.
  if (recovery.accounts == 0) {
    part += QStringLiteral(u" لم يمكن استرجاع أي حساب منه.");
  } else if (recovery.sessionKept) {
    part += (one ? QStringLiteral(u" الحساب المسترجع يعمل كما كان")
                 : QStringLiteral(u" الحسابات المسترجعة تعمل كما كانت")) +
            QStringLiteral(u"، والحساب الذي كان مسجَّل الدخول لا يزال مسجَّلاً.");
  } else if (recovery.signInUnread) {
    // Whoever was signed in no longer is: said, so the sign-in asked for next is no surprise.
    part += QStringLiteral(
        u" ضاع تسجيل الدخول مع الجزء التالف من الملف، فلم يعد أي حساب مسجَّل الدخول؛ يلزم تسجيل الدخول من جديد"
        u" بكلمة المرور.");
  } else if (!recovery.signedInAccount.isEmpty()) {
    part += QStringLiteral(u" الحساب الذي كان مسجَّل الدخول لم يمكن استرجاعه، فلم يعد أي حساب مسجَّل الدخول؛") +
            (one ? QStringLiteral(u" يُسجَّل الدخول إلى الحساب المسترجع بكلمة مروره.")
                 : QStringLiteral(u" يُسجَّل الدخول إلى الحسابات المسترجعة بكلمات مرورها."));
  } else {
    part += (one ? QStringLiteral(u" يُسجَّل الدخول إلى الحساب المسترجع بكلمة مروره")
                 : QStringLiteral(u" يُسجَّل الدخول إلى الحسابات المسترجعة بكلمات مرورها")) +
            QStringLiteral(u" كما كان.");
  }
  // Added after whichever account sentence was chosen; the two early returns above leave this
  // count out.
  if (recovery.unreadable > 0)
    part += QStringLiteral(u" وتعذرت قراءة ") + arabicCount(recovery.unreadable, arabic_nouns::listEntry) +
            QStringLiteral(u" منه.");
  return part;
}
}  // namespace

// An empty result means no path is shown. It must stay empty for the kinds whose message ends in a
// full stop, and be filled for those ending in a colon.
QString StoreNotice::shownPath() const {
  switch (kind) {
    case Kind::none:
    case Kind::full:
      return {};
    // The message asks for write permission on the folder, so the file name is dropped:
    // "/data/app/cloud.sqlite" gives "/data/app".
    case Kind::readOnly:
      return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    default:
      return QDir::toNativeSeparators(path);
  }
}

// Empty for Kind::none, as both parts are. U+2066 opens a left-to-right isolate and U+2069 closes
// it, so they must stay a pair around the path.
QString StoreNotice::text() const {
  const QString where = shownPath();
  // The path reads left to right inside the Arabic text.
  return where.isEmpty() ? message() : message() + QStringLiteral("\n") + QChar(0x2066) + where + QChar(0x2069);
}

QString StoreNotice::lockReleasedMessage() {
  return QStringLiteral(u"أُغلق البرنامج الآخر، وعاد مخزن بيانات التطبيق يحفظ ما تغيّره كالمعتاد.");
}

QString StoreNotice::message() const {
  // Begins as a consequence clause and ends with a full stop, so it fits only after text ending in
  // a comma.
  const QString nothingKept = QStringLiteral(u"فلن تُحفظ الحسابات والبيانات في هذه الجلسة.");
  switch (kind) {
    case Kind::none:
      return {};
    case Kind::damagedKeptAside:
      // A file of 0 bytes has nothing to recover, so the recovery counts are not consulted.
      if (foundEmpty) {
        return QStringLiteral(
            u"وُجد ملف مخزن بيانات التطبيق فارغاً (0 بايت) لم يبقَ فيه شيء يُقرأ، فبدأ التطبيق بمخزن جديد فارغ. "
            u"لم يُحذف الملف الفارغ، وهو محفوظ في:");
      }
      return QStringLiteral(u"تعذرت قراءة مخزن بيانات التطبيق كما هو لأن ملفه تالف، ") + recoveredPart(recovery) +
             QStringLiteral(u" لم يُحذف الملف القديم، وهو محفوظ في:");
    case Kind::damagedLeftInPlace:
      return (foundEmpty ? QStringLiteral(u"ملف مخزن بيانات التطبيق فارغ (0 بايت) ولم يمكن نقله جانباً، ")
                         : QStringLiteral(u"ملف مخزن بيانات التطبيق تالف ولم يمكن نقله جانباً، ")) +
             nothingKept + QStringLiteral(u" لم يُحذف الملف، وهو في:");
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
    // Does not use nothingKept, since the existing data can still be read here and only changes
    // are lost.
    case Kind::locked:
      return QStringLiteral(
          u"مخزن بيانات التطبيق مفتوح الآن في برنامج آخر على هذا الجهاز يمنع الكتابة فيه، فتظهر بياناتك كما هي "
          u"لكن ما تغيّره لن يُحفظ حتى يُغلقه ذلك البرنامج. الملف في:");
    case Kind::lockedUnreadable:
      return QStringLiteral(u"مخزن بيانات التطبيق مقفل الآن من برنامج آخر على هذا الجهاز فلا يمكن قراءته، ") +
             nothingKept + QStringLiteral(u" أغلق ذلك البرنامج ثم أعد تشغيل التطبيق. الملف في:");
    // Leaves the switch for the general text below, which a kind without its own case would also
    // get.
    case Kind::failed:
      break;
  }
  return QStringLiteral(u"تعذر فتح مخزن بيانات التطبيق، ") + nothingKept +
         QStringLiteral(u" أعد تشغيل التطبيق، وإن تكرر ذلك فتأكد من أن نسخة أخرى من التطبيق ليست مفتوحة. الملف في:");
}
