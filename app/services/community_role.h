// The role another user's post, comment, block or testimonial was stored with. It is not the app
// user's own role (UserRole), which has no parent any more: a parent who wrote before still
// shows as one.
#pragma once
#include <QString>

enum class CommunityRole { teacher, parent, student };

namespace community_role {
// "teacher" and "parent"; any other text, an absent one included, is a student.
CommunityRole fromStored(const QString &text);
QString toStored(CommunityRole role);
}  // namespace community_role
