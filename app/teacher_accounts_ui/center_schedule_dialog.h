// The dialog that adds a centre schedule entry or edits one: five text fields and the booking
// status as four coloured chips. It finishes with the entry; a blank centre name keeps it open.
#pragma once
#include <QCoroTask>
#include <QDialog>
#include <optional>

#include "platform/core/json.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CenterScheduleDialog : public QDialog {
  Q_OBJECT
 public:
  // Without an entry it adds one. The entry to store, or none when cancelled.
  static QCoro::Task<std::optional<Json>> ask(QWidget *parent, std::optional<Json> entry);

  CenterScheduleDialog(const std::optional<Json> &entry, QWidget *parent = nullptr);
  // What the primary button does; false (and the dialog stays open) for a blank centre name.
  bool submit();

 private:
  void restyleChips();

  QString id_;
  QString status_;
  QLineEdit *centerName_ = nullptr;
  QLineEdit *grade_ = nullptr;
  QLineEdit *days_ = nullptr;
  QLineEdit *time_ = nullptr;
  QPlainTextEdit *notes_ = nullptr;
  QList<QPushButton *> chips_;
};
