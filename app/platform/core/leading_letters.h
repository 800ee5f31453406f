// The start of a text, at most so many UTF-16 code units long, never cutting a letter written in
// two code units in half: what a list row lays out of a name that may be megabytes long.
#pragma once
#include <QString>

QString leadingLetters(const QString &text, qsizetype most);
