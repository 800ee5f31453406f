// The Arabic sentence a user reads for a failure of the cloud layer (accounts, documents,
// stored files), by its code. The raw reason (what()) is English and stays in the log; screens
// show this instead.
//
//   } catch (...) {
//     logging::line(QStringLiteral("... error: ") + logging::describe(std::current_exception()));
//     SnackBar::show(cloud_error_text::forFailure(std::current_exception()), SnackBarKind::error);
//   }
#pragma once
#include <QString>
#include <exception>

class CloudError;

namespace cloud_error_text {

// A code this table does not know gets the general sentence.
QString sentence(const QString &service, const QString &code);
QString sentence(const CloudError &error);
// "حدث خطأ غير متوقع..." for whatever has no sentence of its own.
QString general();

// A CloudError by its code; an error that already carries the user's Arabic sentence (the
// browser sign-in's) as it is; anything else the general sentence.
QString forFailure(const std::exception_ptr &failure);

}  // namespace cloud_error_text
