// Whether a PDF lets its text be copied, read from the file's own security settings: an
// encrypted file carries its permissions as the number "/P" of its encryption dictionary, and
// copying is bit 5 of it. The PDF viewer does not say, so the reader asks here before it offers
// "نسخ". A file without encryption, or one whose settings cannot be found, allows copying (the
// viewer decides whether it opens at all).
#pragma once
#include <QByteArrayView>
#include <QString>

namespace pdf_copy_permission {
bool allowsCopying(QByteArrayView pdf);
// The file mapped, not read into memory; a file that cannot be opened allows copying.
bool fileAllowsCopying(const QString &path);
}  // namespace pdf_copy_permission
