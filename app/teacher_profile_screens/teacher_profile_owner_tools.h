// What the signed-in teacher does to the own page from it: change the cover, the avatar and
// the gallery, open the profile editor, sign out, delete the account; and the share of the
// page that every viewer has. Each tool writes only the signed-in account's own document
// (through the teacher account service) and reloads the page's profile after a change.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>

class TeacherProfilePage;

namespace teacher_profile_owner_tools {
// At most this many gallery pictures per batch.
constexpr int galleryBatch = 4;

QCoro::Task<> changeCover(QPointer<TeacherProfilePage> page);
QCoro::Task<> changeAvatar(QPointer<TeacherProfilePage> page);
QCoro::Task<> uploadGalleryPhotos(QPointer<TeacherProfilePage> page);
QCoro::Task<> confirmDeletePhoto(QPointer<TeacherProfilePage> page, QString photo);
QCoro::Task<> openEditProfileSheet(QPointer<TeacherProfilePage> page);
QCoro::Task<> confirmSignOut(QPointer<TeacherProfilePage> page);
QCoro::Task<> confirmDeleteAccount(QPointer<TeacherProfilePage> page);
QCoro::Task<> shareProfile(QPointer<TeacherProfilePage> page);
// The text shared for a teacher's page with this many library files.
QString shareText(const QString &pageName, int fileCount);
}  // namespace teacher_profile_owner_tools
