// Small pictures for tests: the PNG bytes of a plain image, as a file picker would read them.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QSize>

QByteArray pngBytes(QSize size, QColor fill = QColor(0x0B2C59));
