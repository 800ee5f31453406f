// The student's way into an exam: a share code or a pasted link, looked up in the cloud; the
// take screen opens on the exam found.
#pragma once
#include <QCoroTask>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class OnlineExamJoinByCodeSheet : public QWidget {
  Q_OBJECT
 public:
  static QCoro::Task<> show(QWidget *context);
  explicit OnlineExamJoinByCodeSheet(QWidget *parent = nullptr);

  QString errorText() const;
  bool isBusy() const { return busy_; }

 private:
  QCoro::Task<> lookUp();
  void setBusy(bool busy);
  void setError(const QString &text);

  QLineEdit *input_ = nullptr;
  QLabel *error_ = nullptr;
  QPushButton *open_ = nullptr;
  bool busy_ = false;
};
