// What every teacher picture needs to be drawn: the six ready-made covers, the bytes of an
// inline "data:image" value, and the name a picked file is stored under.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

struct CoverPreset {
  QString id;  // "preset:0" .. "preset:5"
  QString name;
  QColor colors[3];  // the cover's own gradient, which the teacher chose: the same in both themes
};

namespace teacher_images {

const QList<CoverPreset> &coverPresets();
// The preset a cover value names; "preset:0" for any other value.
const CoverPreset &presetFor(const QString &coverValue);
// The Base64 text after the first comma (or the last, as the profile editor's photo reads
// it), decoded; empty when the value does not decode.
QByteArray inlineBytes(const QString &value, bool afterLastComma = false);
bool isInline(const QString &value);
// The name a teacher's upload is stored under, from the picked file's name: every character but
// a-z, A-Z, 0-9, ".", "_" and "-" made "_", at most kStoredNameMaxChars before the ending, which is
// that of the content type ("image/png" -> ".png", whatever the picked name ended in). The online
// rules cannot read the bytes, but they hold a name to its declared type.
inline constexpr int kStoredNameMaxChars = 80;
QString storedFileName(const QString &fileName, const QString &contentType);
// The ending of a content type a teacher's upload takes (".pdf", ".jpg", ".png", ".gif",
// ".webp"); empty for any other.
QString extensionOf(const QString &contentType);
// A regular expression (for a whole match) of the names storedFileName gives for this content
// type, after a prefix (a regular expression itself).
QString storedNamePattern(const QString &contentType, const QString &prefix = {});

}  // namespace teacher_images
