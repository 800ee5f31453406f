#include "platform/ui/pdf_output_actions.h"

#include <QFileInfo>

#include "platform/pdf/printing.h"
#include "platform/core/bidi_text.h"
#include "platform/pdf_print/pdf_printer_pages.h"
#include "platform/core/platform_services.h"
#include "platform/ui/file_saved_message.h"
#include "platform/ui/snack_bar.h"

namespace pdf_output {
namespace {
void fail(const QString &message) { SnackBar::show(message, SnackBarKind::error); }
}  // namespace

QCoro::Task<bool> print(QString jobName, QByteArray pdfBytes) {
  if (pdfBytes.isEmpty()) {
    fail(QStringLiteral(u"تعذر تجهيز ملف الـ PDF للطباعة."));
    co_return false;
  }
  const auto printing = Platform::services().printing;
  if (!printing) {
    fail(QStringLiteral(u"تعذرت الطباعة: لا توجد طابعة متاحة."));
    co_return false;
  }
  // The dialog answers false both when the user cancels and when printing fails; only a
  // failed print is reported.
  bool painted = false, paintFailed = false;
  const Printing::Layout layout = [&](QPrinter &printer) {
    painted = true;
    paintFailed = !pdf::printPdfPages(pdfBytes, printer);
    return !paintFailed;
  };
  const bool sent = co_await printing->print(jobName, layout);
  if (painted && paintFailed) fail(QStringLiteral(u"تعذر إرسال الصفحات إلى الطابعة."));
  co_return sent;
}

QString share(const QByteArray &pdfBytes, const QString &fileName) {
  if (pdfBytes.isEmpty()) {
    fail(QStringLiteral(u"تعذر تجهيز ملف الـ PDF."));
    return {};
  }
  const std::optional<QString> path = sharePdfFile(pdfBytes, fileName);
  if (!path) return {};  // the file facility has told the user why
  SnackBar::show(QStringLiteral(u"تم حفظ ملف الـ PDF في مجلد PDFs: ") +
                     bidi::isolateOwnDirection(QFileInfo(*path).fileName()) + savedBesideNote(*path),
                 SnackBarKind::success);
  return *path;
}

void tellPictureShared(const std::optional<QString> &saved) {
  if (!saved)
    SnackBar::show(QStringLiteral(u"تعذر حفظ الصورة."), SnackBarKind::error);
  else if (saved->endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
    SnackBar::show(QStringLiteral(u"تم حفظ الصورة في مجلد Exports ونسخ النص إلى الحافظة") + savedBesideNote(*saved),
                   SnackBarKind::success);
  else
    SnackBar::show(QStringLiteral(u"تعذر تجهيز الصورة، فتم حفظ ملف الـ PDF بدلاً منها.") + savedBesideNote(*saved),
                   SnackBarKind::info);
}

}  // namespace pdf_output
