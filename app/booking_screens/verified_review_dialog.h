// The verified review dialog: the student's full code, one to five stars and a comment. It
// stays open with the reason when the code is refused or the store says no, and closes only
// once the review is stored.
#pragma once
#include <QCoroTask>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class VerifiedReviewDialog : public QDialog {
  Q_OBJECT
 public:
  VerifiedReviewDialog(QString teacherUid, QString initialCode, QWidget *parent = nullptr);
  // True when a review was published.
  static QCoro::Task<bool> ask(QWidget *parent, QString teacherUid);

  void setRating(int stars);
  QCoro::Task<> publish();

 private:
  void showStars();

  QString teacherUid_;
  int rating_ = 5;
  bool busy_ = false;
  QLineEdit *code_ = nullptr;
  QPlainTextEdit *comment_ = nullptr;
  QList<QToolButton *> stars_;
  QLabel *error_ = nullptr;
  QPushButton *cancel_ = nullptr;
  QPushButton *publish_ = nullptr;
};
