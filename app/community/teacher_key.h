// The moderation keys of teachers and the document ids built from keys. Blocks and interaction
// notifications are stored under these keys, so their exact form is part of the stored data:
// both sides of every comparison go through normalizeTeacherKey.
#pragma once
#include <QString>

namespace community {
// Lower case, folded alef/yeh/teh marbuta, no diacritics, Western digits, titles ("مستر",
// "أ/", "Mr." ...) removed from the front and compound names ("عبد", "ابو") joined.
QString normalizeTeacherKey(const QString &nameOrKey);
// "/" and ".." become "_", surrounding white space goes: a key becomes a safe document id.
QString sanitizeId(const QString &key);
}  // namespace community
