/*
 * Turns the outcome of a removal into at most one snack bar: the caller's own text on success, a
 * fixed explanation when the file stayed on disk, and silence when no download was found.
 */
#include "library_screens/download_removal_message.h"

#include "platform/ui/snack_bar.h"

void showRemovalOutcome(DownloadsService::Removal removal, const QString &removedText) {
  switch (removal) {
    case DownloadsService::Removal::removed:
      SnackBar::show(removedText, SnackBarKind::success);
      return;
    case DownloadsService::Removal::leftOutsideFolder:
      SnackBar::show(QStringLiteral(u"لم يُحذف الملف لأنه خارج مجلد تنزيلات التطبيق؛ أُزيل من القائمة فقط."),
                     SnackBarKind::error);
      return;
    case DownloadsService::Removal::copyNotDeleted:
      SnackBar::show(QStringLiteral(u"تعذر حذف الملف من القرص؛ أُزيل من القائمة فقط."), SnackBarKind::error);
      return;
    case DownloadsService::Removal::notFound:
      return;
  }
}
