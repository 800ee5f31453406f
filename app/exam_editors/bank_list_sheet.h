// The bank sheets of the section editors: a heading over one row per bank item in bank order.
// A tap on a row picks that item and closes the sheet; nothing else changes the exam. Marked
// rows (the item chosen, or already in the exam) carry a check. The multiple-choice bank also
// has a search field that keeps the rows whose question holds the text, in any letter case.
#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "exam_generator/exam_scroll_sheet.h"

class ExamPickerRow;
class QLineEdit;

namespace exam_editors {

struct BankEntry {
  QString title;
  QString subtitle;
  bool marked = false;
  QString badge;  // the item's number, when the sheet shows numbers
};

class BankListSheet : public ExamScrollSheet {
  Q_OBJECT
 public:
  BankListSheet(const QString &heading, const QList<BankEntry> &entries, const std::function<void(int)> &pick,
                QWidget *parent = nullptr);

  // The marked rows' check in the section's accent.
  void setMarkAccent(const QColor &accent);
  // Adds the search field above the rows.
  void addSearch(const QString &hint);
  QList<ExamPickerRow *> rows() const { return rows_; }

  static void open(QWidget *host, BankListSheet *sheet);

 private:
  void filter(const QString &text);

  QList<BankEntry> entries_;
  QList<ExamPickerRow *> rows_;
  QLineEdit *search_ = nullptr;
};

}  // namespace exam_editors
