// What a file's first bytes say it is. The embedded file store refuses an upload whose bytes
// are not what its declared content type names (a "PDF" that does not start as a PDF, an
// image of another kind), and uploaders label bytes by their content rather than by a name.
// The online store's rules see a file's declared type, name and size, never its bytes: there
// the app checks them where it shows or opens a stored file (pictureFormat; a PDF's head).
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace file_content {
// The bytes needed to tell the known types apart.
constexpr qsizetype kHeadBytes = 16;
// "application/pdf", "image/jpeg", "image/png", "image/gif" or "image/webp" from the first
// bytes; empty when they are none of these.
QString typeOf(const QByteArray &head);
// The image reader's format name ("jpeg", "png", "gif" or "webp") of bytes whose first bytes
// are of one of the known picture types; empty for any other bytes. Whoever shows a stored or
// downloaded picture decodes it as this format only: the online store cannot read a file's
// bytes, so a file labelled a picture there may be a page of HTML, a script-bearing SVG or a
// PDF, which is then shown as nothing.
QByteArray pictureFormat(const QByteArray &head);
// True when the declared type is one of the known types and the bytes are of it, or when the
// declared type is not one of them (text, octet streams: nothing to check).
bool matchesDeclaredType(const QByteArray &head, const QString &contentType);

// Why a file picked to be sent (uploaded, or read by the AI) cannot go as one of the accepted
// types: it is empty, or its first bytes are of another kind whatever its name says (a PDF
// renamed ".png"). Empty when it can go. The sentence is Arabic, for the user.
QString refusalFor(const QByteArray &head, qint64 size, const QStringList &acceptedTypes);
// The same for a file on disk, read for its size and first bytes only; a file that cannot be
// opened is refused with that reason.
QString refusalForFile(const QString &path, const QStringList &acceptedTypes);
// The whole bytes of a file picked to be sent; throws UserFacingError with the refusal's sentence
// when it cannot go as one of the accepted types, or cannot be read.
QByteArray readForSending(const QString &path, const QStringList &acceptedTypes);
// The same for a picked picture (or a receipt that may be a picture): a picture is refused too
// when it is larger in pixels than the app can hold or cut short (picture_check), before it is
// decoded, stored or sent.
QByteArray readPictureForSending(const QString &path, const QStringList &acceptedTypes);
}  // namespace file_content
