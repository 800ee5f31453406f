// The Arabic sentence a user reads for a failure of the cloud layer (accounts, documents,
// stored files), by its code, and for any other failure a screen shows. The raw reason (what())
// is English and stays in the log; screens show this instead.
//
//   } catch (...) {
//     qCWarning(lcArea).noquote() << "Service.operation error:" << logging::describe(std::current_exception());
//     SnackBar::show(cloud_error_text::forCurrentFailure(), SnackBarKind::error);
//   }
#pragma once
#include <QLoggingCategory>
#include <QString>
#include <exception>

class CloudError;

namespace cloud_error_text {

// Set by the cloud app from its backend: on the online cloud "unavailable" means the cloud
// cannot be reached, on the embedded one that the store on this computer cannot be used.
void setOnlineCloud(bool online);

// A code this table does not know gets the general sentence.
QString sentence(const QString &service, const QString &code);
// The error's sentence; a refusal for which the service said how long to wait names the wait.
QString sentence(const CloudError &error);
// "... أعد المحاولة بعد 30 ثانية."
QString waitThenTryAgain(int seconds);
// "حدث خطأ غير متوقع..." for whatever has no sentence of its own.
QString general();
// What a reader of codes is told when its wrong codes are slowed down (the store answers
// "resource-exhausted" to a read past its misses): wait a minute, then try again.
QString tooManyWrongCodes();

// The one boundary between a failure and a screen: a CloudError by its code; a
// UserFacingError (its text is the user's Arabic sentence) as it is; anything else the general
// sentence. An exception's own text never reaches a screen any other way.
QString forFailure(const std::exception_ptr &failure);
// The same for the exception being handled: call it inside a catch block only. Given where it
// happened ("<service> <operation>"), it first logs "<where> error: <technical text>" at warning
// level in the caller's category.
QString forCurrentFailure();
QString forCurrentFailure(const QLoggingCategory &category, const QString &where);
// A CloudError's code ("permission-denied", ...); empty for any other failure.
QString failureCode(const std::exception_ptr &failure);

}  // namespace cloud_error_text
