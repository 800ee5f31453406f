// The sheet where a parent links a child: the teacher's link or slug and the child's code,
// checked against the teacher's portal before anything is stored.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "students/linked_child.h"

class QLabel;
class QLineEdit;
class QPushButton;

class ParentLinkChildSheet : public QWidget {
  Q_OBJECT
 public:
  // The child's snapshot once it was found (the list is then saved); nothing when closed.
  static QCoro::Task<std::optional<ChildPortalSnapshot>> show(QWidget *context, QList<LinkedChildRef> linked);

  ParentLinkChildSheet(QList<LinkedChildRef> linked, QWidget *parent = nullptr);
  QString errorText() const { return error_; }
  bool isBusy() const { return busy_; }

 private:
  QCoro::Task<> confirm();
  void refresh();

  QList<LinkedChildRef> linked_;
  QString error_;
  bool busy_ = false;
  QLineEdit *slug_ = nullptr;
  QLineEdit *code_ = nullptr;
  QLabel *errorLabel_ = nullptr;
  QPushButton *confirm_ = nullptr;
};
