// What a file's first bytes say it is. The embedded file store refuses an upload whose bytes
// are not what its declared content type names (a "PDF" that does not start as a PDF, an
// image of another kind), and uploaders label bytes by their content rather than by a name.
#pragma once
#include <QByteArray>
#include <QString>

namespace file_content {
// The bytes needed to tell the known types apart.
constexpr qsizetype kHeadBytes = 16;
// "application/pdf", "image/jpeg", "image/png", "image/gif" or "image/webp" from the first
// bytes; empty when they are none of these.
QString typeOf(const QByteArray &head);
// True when the declared type is one of the known types and the bytes are of it, or when the
// declared type is not one of them (text, octet streams: nothing to check).
bool matchesDeclaredType(const QByteArray &head, const QString &contentType);
}  // namespace file_content
