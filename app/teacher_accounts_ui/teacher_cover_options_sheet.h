// The cover options: upload an own picture, or pick one of the six ready-made covers (the
// current one is marked). Finishes with a preset id, with "upload", or with nothing.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

class TeacherCoverOptionsSheet : public QWidget {
  Q_OBJECT
 public:
  // The profile editor and the teacher's own page word the same choice each in its own way.
  enum class Place { profileEditor, teacherPage };
  static QCoro::Task<std::optional<QString>> ask(QWidget *context, QString currentCover,
                                                 Place place = Place::profileEditor);
  TeacherCoverOptionsSheet(const QString &currentCover, Place place = Place::profileEditor, QWidget *parent = nullptr);
};
