// The app's extra access passcode, kept in the clear only in the teacher's private document
// ("teachers/<uid>/private/app_access", the owner's alone), so the builder can show it again
// and put it on the invitation and the poster; the public configuration carries its salted hash.
#pragma once
#include <QCoroTask>
#include <QString>

namespace teacher_app_passcode {
QString documentPath(const QString &uid);
// Empty when none is stored or it cannot be read.
QCoro::Task<QString> load(QString uid);
// Throws when the write fails.
QCoro::Task<> store(QString uid, QString passcode);
}  // namespace teacher_app_passcode
