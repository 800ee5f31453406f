// The centred line an office page shows in place of a list it has nothing for.
#pragma once
#include <QString>

class QLabel;
class QWidget;

QLabel *officeCentredNote(const QString &text, const QString &objectName, QWidget *parent);
