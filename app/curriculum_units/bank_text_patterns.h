// The patterns the bank readers match on hand-typed question texts, in the ECMAScript dialect
// the banks were written for (\s also takes the no-break space and the other Unicode spaces).
#pragma once
#include <QRegularExpressionMatch>
#include <QString>

// The question without a leading line such as "Choose the best word that completes the
// sentence." and the line breaks after it; unchanged when it has none.
QString withoutBankInstructionLine(const QString &question);
// The first blank of a gapped sentence: two or more "_" or three or more "." in a row.
QRegularExpressionMatch firstBankBlank(const QString &sentence);
