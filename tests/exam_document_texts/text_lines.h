// Reading a plain exam text back in the tests: its lines and the run of lines under a heading.
#pragma once
#include <QString>
#include <QStringList>

QStringList linesOf(const QString &text);
// The lines after the first line that starts with heading, up to the next blank line.
QStringList linesUnder(const QString &text, const QString &heading);
