// The full text of a shortened one (a cut name, an elided title) as a tooltip, itself bounded:
// a name of thousands of characters shows its first part, a tooltip that fits on the screen.
#pragma once
#include <QString>

QString tooltipText(const QString &fullText);
