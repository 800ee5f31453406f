// Small text helpers shared by the engine's answer builders.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

namespace librarian_text {

// Keyword lists are views of literals: a braced pair of u"" literals would otherwise be read
// as an iterator range by QStringList.
using Words = QList<QStringView>;

bool containsAny(const QString &text, const Words &words);
// The lines, each followed by a line break, as every offline template is written.
QString lines(const QStringList &lines);
// The options of a pool item as texts, and its answer index clamped into them (0 when the
// item's "correct" is not an integer).
QStringList optionsOf(const Json &item);
int answerIndexOf(const Json &item, int optionCount);
QString textOf(const Json &item, const char *key);

}  // namespace librarian_text
