// Checks ids and paths that may come from user input before they reach a document path, SQL
// or a file name. A valid id is non-empty, at most 1500 UTF-8 bytes, holds no "/" and is not
// "." or "..". Object paths of stored files are ids joined by "/", and also hold no "\" or
// ":" so that no platform reads them as another folder or drive.
#pragma once
#include <QString>
#include <QStringList>

namespace cloud_ids {

constexpr int kMaxIdBytes = 1500;

// Empty when valid, else the reason.
QString idProblem(const QString &id);

// Splits "a/b/c" into segments; empty with *problem set when any segment is invalid.
QStringList splitPath(const QString &path, QString *problem);

// For stored files: "teachers/u1/avatar/1.jpg".
QString objectPathProblem(const QString &path);

// "a/b/c" -> "a/b" and "c".
QString parentOf(const QString &path);
QString lastSegment(const QString &path);

// A random document id: 20 letters and digits.
QString autoId();

}  // namespace cloud_ids
