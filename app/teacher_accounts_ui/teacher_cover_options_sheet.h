// The cover options: upload an own picture, or pick one of the six ready-made covers (the
// current one is marked). Finishes with a preset id, with "upload", or with nothing.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

class TeacherCoverOptionsSheet : public QWidget {
  Q_OBJECT
 public:
  static QCoro::Task<std::optional<QString>> ask(QWidget *context, QString currentCover);
  TeacherCoverOptionsSheet(const QString &currentCover, QWidget *parent = nullptr);
};
