/*
 * Maps between the stored words and the enum by exact comparison, so "Teacher" reads as the
 * student; the retired word is recognised but never produced.
 */
#include "services/user_role.h"

namespace {
const QString kTeacher = QStringLiteral("teacher");
const QString kStudent = QStringLiteral("student");
const QString kRetiredParent = QStringLiteral("parent");
}  // namespace

UserRole user_role::fromStored(const QString &text) { return text == kTeacher ? UserRole::teacher : UserRole::student; }

QString user_role::toStored(UserRole role) { return role == UserRole::teacher ? kTeacher : kStudent; }

bool user_role::isRetired(const QString &text) { return text == kRetiredParent; }
