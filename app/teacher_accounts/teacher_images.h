// What every teacher picture needs to be drawn: the six ready-made covers, the bytes of an
// inline "data:image" value, and the object name of a picked file.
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
// Every character but a-z, A-Z, 0-9, ".", "_" and "-" made "_".
QString safeFileName(const QString &fileName);

}  // namespace teacher_images
