// The engine's authored content, read once from the app's resources: the grammar encyclopedia
// (keywords and an explanation per topic, in a fixed order) and the four story guides.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct GrammarEncyclopediaEntry {
  QStringList keywords;  // normalised Arabic or lower-case English
  QString content;
};

namespace librarian_content {
const QList<GrammarEncyclopediaEntry> &grammarEncyclopedia();
// "monteCristo", "eightyDays", "oldMan" or "lostWorld"; empty for another name.
QString storyGuide(const QString &name);
}  // namespace librarian_content
