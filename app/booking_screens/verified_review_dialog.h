// The verified review dialog: the student's full code, one to five stars and a comment. It
// stays open with the reason when the code is refused or the store says no, and closes only
// once the review is stored. A review stored after the dialog was dismissed still counts: the
// page is told either way.
#pragma once
#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RatingStars;

class VerifiedReviewDialog : public QDialog {
  Q_OBJECT
 public:
  // published runs once the review is stored, also when the dialog has been dismissed by then.
  VerifiedReviewDialog(QString teacherUid, const QString &initialCode, std::function<void()> published,
                       QWidget *parent = nullptr);
  // True when the dialog closed on a published review; published as above.
  static QCoro::Task<bool> ask(QWidget *parent, QString teacherUid, std::function<void()> published = {});

  void setRating(int stars);
  QCoro::Task<> publish();

 private:
  void showStars();

  QString teacherUid_;
  std::function<void()> published_;
  int rating_ = 5;
  bool busy_ = false;
  QLineEdit *code_ = nullptr;
  QPlainTextEdit *comment_ = nullptr;
  RatingStars *stars_ = nullptr;
  QLabel *error_ = nullptr;
  QPushButton *cancel_ = nullptr;
  QPushButton *publish_ = nullptr;
};
