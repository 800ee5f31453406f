// A stored value its reader cannot understand: the text is moved under "<key>.unreadable"
// (the one before it is replaced), so it can still be looked at or recovered, and the key is
// cleared so the reader starts again from empty instead of failing on every start.
#pragma once
#include <QString>

namespace preference_aside {
QString asideKey(const QString &key);
// Logs one line naming the reader and the reason.
void keepAside(const QString &key, const QString &reader, const QString &reason);
}  // namespace preference_aside
