// A thin bar that shows how far something is (the fees collected, a team's race, a unit's
// answers, a step of the studio), its done part in an accent on a groove of a faint tint of it,
// with round ends. The accent is the same in both modes.
#pragma once
#include <QColor>

class QProgressBar;

// An invalid groove is the accent at 16 %; on a coloured card pass a faint white.
void setProgressAccent(QProgressBar *bar, const QColor &done, const QColor &groove = {});
