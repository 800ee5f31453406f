// A button or badge painted by a list's delegate in one of the accent looks (the colours a
// QToolButton gets from applyAccentLook): a rounded box with its icon before its text on the
// reading side, or the icon alone, centred. The text is cut with an ellipsis to the box.
#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/ui/accent_button_look.h"

class QPainter;

void paintAccentPill(QPainter *painter, const QRect &box, const QColor &accent, AccentLook look, int radius,
                     const QString &icon, const QString &text, const QFont &font, Qt::LayoutDirection direction);
