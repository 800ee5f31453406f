// Loads the picture behind a teacher image value for display: an inline "data:image" value
// from its own text, a web address (http or https) with the HTTP client's deadline and size
// cap, or a stored file of the app's own data folder (the local cloud's file addresses).
// Results are kept in a small memory cache shared by every avatar and preview.
#pragma once
#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>

namespace teacher_pictures {

// Picture bytes decoded for showing, at decodeSize when given: only as the picture type their
// first bytes are (JPEG, PNG, GIF, WebP); any other bytes (HTML, SVG, a PDF) give a null image,
// whatever the file was labelled.
QImage decodeChecked(const QByteArray &bytes, QSize decodeSize = {});
// A null image when the value names no picture that could be read.
QCoro::Task<QImage> load(QString value, QSize decodeSize = {}, bool inlineAfterLastComma = false);
// The picture already at hand (inline or cached); null when it must be loaded.
QImage ready(const QString &value, QSize decodeSize = {}, bool inlineAfterLastComma = false);

}  // namespace teacher_pictures
