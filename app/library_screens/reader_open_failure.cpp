#include "library_screens/reader_open_failure.h"

#include <QFileInfo>
#include <QPdfDocument>

#include "library/pdf_fetcher.h"
#include "library_screens/library_screens_log.h"

namespace {

ReaderOpenFailure failure(ReaderOpenFailure::Kind kind) {
  using Kind = ReaderOpenFailure::Kind;
  switch (kind) {
    case Kind::passwordNeeded:
      return {kind, QStringLiteral(u"هذا الملف محمي بكلمة مرور؛ اكتبها لفتحه.")};
    case Kind::wrongPassword:
      return {kind, QStringLiteral(u"كلمة المرور غير صحيحة؛ تأكد منها واكتبها مرة أخرى.")};
    case Kind::missing:
      return {kind, QStringLiteral(u"الملف غير موجود على جهازك؛ ربما حُذف أو نُقل. حمّله من جديد من المكتبة.")};
    case Kind::notPdf:
      return {kind, QStringLiteral(u"هذا الملف ليس ملف PDF، فلا يمكن فتحه في القارئ.")};
    case Kind::damaged:
      return {kind, QStringLiteral(u"ملف PDF هذا تالف أو ناقص (ربما لم يكتمل تحميله)، فلا يمكن فتحه.")};
    case Kind::lockedOtherwise:
      return {kind, QStringLiteral(u"هذا الملف مقفل بحماية لا يستطيع القارئ فتحها.")};
    case Kind::unknown:
      break;
  }
  return {Kind::unknown, QStringLiteral(u"تعذر فتح هذا الملف.")};
}

const char *logName(ReaderOpenFailure::Kind kind) {
  using Kind = ReaderOpenFailure::Kind;
  switch (kind) {
    case Kind::passwordNeeded:
      return "a password is needed";
    case Kind::wrongPassword:
      return "the password typed is wrong";
    case Kind::missing:
      return "the file is missing";
    case Kind::notPdf:
      return "the file is no PDF";
    case Kind::damaged:
      return "the PDF is damaged or cut";
    case Kind::lockedOtherwise:
      return "the file is locked by an unsupported scheme";
    case Kind::unknown:
      break;
  }
  return "the viewer could not open it";
}

}  // namespace

std::optional<ReaderOpenFailure> reader_open_failure::of(const QPdfDocument &document, const QString &path,
                                                         bool passwordTried) {
  using Kind = ReaderOpenFailure::Kind;
  if (document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0) return std::nullopt;
  const QPdfDocument::Error error = document.error();
  Kind kind = Kind::unknown;
  if (!QFileInfo(path).isFile())
    kind = Kind::missing;
  else if (error == QPdfDocument::Error::IncorrectPassword)
    kind = passwordTried ? Kind::wrongPassword : Kind::passwordNeeded;
  else if (error == QPdfDocument::Error::UnsupportedSecurityScheme)
    kind = Kind::lockedOtherwise;
  else if (!PdfFetcher::isPdf(path))
    kind = Kind::notPdf;
  // A file that starts as a PDF but cannot be read, or holds no page, is a damaged one.
  else if (error == QPdfDocument::Error::InvalidFileFormat || error == QPdfDocument::Error::None)
    kind = Kind::damaged;
  if (kind != Kind::passwordNeeded)
    qCWarning(lcLibraryScreens).noquote() << QStringLiteral("LocalPdfReaderPage load error: %1 (viewer error %2)")
                                                 .arg(QLatin1String(logName(kind)))
                                                 .arg(static_cast<int>(error));
  return failure(kind);
}
