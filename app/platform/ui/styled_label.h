// A label with its own pixel size, weight and text colour, on a transparent background.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

QLabel *styledLabel(const QString &text, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent,
                    Qt::Alignment alignment = {});
