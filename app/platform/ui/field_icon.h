// An icon at the start of a one-line field (a search field's lens, a wallet beside a wallet
// number), in the theme's quiet colour, drawn again after a switch between light and dark.
#pragma once
#include <QString>

class QLineEdit;

void addLeadingFieldIcon(QLineEdit *field, const QString &iconName);
