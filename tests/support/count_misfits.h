// Where a text counts something outside the app's one Arabic count rule: a number beside a
// counted noun in the wrong form ("4 سؤال", "1 نقاط", "0 مجموعات"), and in a source a number
// spelt straight before a noun in a literal ("%1 سؤال", QString::number(n) + " سؤال"), which
// is right for some numbers only.
#pragma once
#include <QString>
#include <QStringList>

// Every "<number> <noun>" in a shown text whose noun is not the form the rule gives the number.
QStringList countMisfits(const QString &shownText);
// Every place in a source text where a number is put straight before a counted noun, as
// "line: what" entries.
QStringList countsSpeltBesideTheirNoun(const QString &sourceText);
// Every text a widget and its shown children put before the user: labels, buttons, fields'
// placeholders, tooltips and window titles.
class QWidget;
QStringList shownTexts(const QWidget *root);
