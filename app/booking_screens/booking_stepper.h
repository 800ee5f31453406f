// The four-step progress row of one booking: request, teacher's answer, payment review, code.
// A closed booking shows every step hollow in light red.
#pragma once
#include <QString>
#include <QWidget>

class BookingStepper : public QWidget {
  Q_OBJECT
 public:
  BookingStepper(const QString &status, bool closed, QWidget *parent = nullptr);
  int currentStep() const { return current_; }
  bool isClosed() const { return closed_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int current_;
  bool closed_;
};
