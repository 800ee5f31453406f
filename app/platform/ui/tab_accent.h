// The selected tab of a tab widget or bar marked in one accent: its text bold in the accent over
// an underline of it, lifted as far as it takes to read in the dark mode and following the switch
// of mode. Calling it again replaces the accent (after a switch of tool).
#pragma once
#include <QColor>

class QWidget;

void setSelectedTabAccent(QWidget *tabs, const QColor &accent);
