// A pill that does one thing at once, on a card's row of quick actions (the library's favourites,
// its repository, publishing a note): filled in its own colour, a small icon before a one-line
// label cut with an ellipsis (and whole as its tooltip), the row's pills sharing its width.
#pragma once
#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

QPushButton *quickPill(const QString &label, const QColor &colour, const QString &iconName, QWidget *parent);
// The label changed later (a count in it), cut the same way.
void setQuickPillLabel(QPushButton *pill, const QString &label);
