// What the reader shows in place of the pages when a file does not open: why, in Arabic, and
// what can be done from here (typing the password of a protected file, removing a broken copy
// so the library can fetch it again).
#pragma once
#include <QWidget>

#include "library_screens/reader_open_failure.h"

class QLabel;
class QPushButton;

class ReaderFailureView : public QWidget {
  Q_OBJECT
 public:
  explicit ReaderFailureView(QWidget *parent = nullptr);

  void showFailure(const ReaderOpenFailure &failure);
  // The removal is offered only for a copy the app itself keeps (a download, a preview).
  void offerRemoval(bool offered);
  QString sentence() const;

 signals:
  void passwordWanted();
  void removalWanted();

 private:
  QLabel *mark_ = nullptr;
  QLabel *sentence_ = nullptr;
  QPushButton *password_ = nullptr;
  QPushButton *remove_ = nullptr;
};
