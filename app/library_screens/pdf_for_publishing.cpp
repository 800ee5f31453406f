#include "library_screens/pdf_for_publishing.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QPdfDocument>
#include <QtConcurrent>

#include "library_screens/library_screens_log.h"
#include "platform/core/text_limits.h"

namespace {

QPdfDocument::Error openingError(const QString &path) {
  QPdfDocument document;
  document.load(path);
  return document.error();
}

}  // namespace

QCoro::Task<QString> pdf_for_publishing::refusal(QString path) {
  const QFuture<QPdfDocument::Error> opening = QtConcurrent::run(&openingError, path);
  const QPdfDocument::Error error = co_await opening;
  const QString name = text_limits::excerpt(QFileInfo(path).fileName(), 60, 1);
  if (error == QPdfDocument::Error::IncorrectPassword) {
    qCWarning(lcLibraryScreens).noquote() << "TeacherPublishScreen refused: the PDF opens only with a password";
    co_return QStringLiteral(
        u"الملف «%1» لا يُفتح إلا بكلمة مرور، فلن يقرأه أحد لا يعرفها، ولم يُرسل. "
        u"احفظ منه نسخة بلا كلمة مرور ثم أرسلها.")
        .arg(name);
  }
  if (error == QPdfDocument::Error::UnsupportedSecurityScheme) {
    qCWarning(lcLibraryScreens).noquote() << "TeacherPublishScreen refused: the PDF is locked by an unsupported scheme";
    co_return QStringLiteral(
        u"الملف «%1» مقفل بحماية لا تفتحها برامج القراءة، فلن يقرأه أحد، ولم يُرسل. "
        u"احفظ منه نسخة بلا حماية ثم أرسلها.")
        .arg(name);
  }
  co_return QString();
}
