// The pieces of the talking dictionary's entry screen that carry a look of their own: the grade
// chips in their stage's colour, the core-words banner and a unit's card.
#pragma once
#include <QString>
#include <functional>

#include "curriculum/bank_unit.h"

class ChoiceChips;
class QWidget;

namespace talking_dictionary {
// Every chip in its stage's colour (secondary red, preparatory blue, primary green): the chosen
// one filled with a check, the others outlined with the stage's icon.
void colourGradeChips(ChoiceChips *chips, const QStringList &hubIds, const QString &selectedHubId);
// The banner that opens the core words of the grade's lessons.
QWidget *coreWordsBanner(const QString &gradeTitle, std::function<void()> open, QWidget *parent);
// One unit: its number and word count, its English title left to right, its Arabic title, the
// first grammar point on one line, and the link to its words. A tap anywhere opens it.
QWidget *unitCard(const BankUnit &unit, std::function<void()> open, QWidget *parent);
}  // namespace talking_dictionary
