// The reader's "انتقال إلى صفحة": the current page, a slider over the pages (more than one) and
// a field for the number, kept in step. It answers the page to go to, or nothing when it was
// cancelled or the number is outside the document (then nothing moves).
#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class QSlider;

class ReaderJumpDialog : public QDialog {
  Q_OBJECT
 public:
  ReaderJumpDialog(int currentPage, int pageCount, QWidget *parent = nullptr);

  // The field's whole number, or the slider's page when the field holds none; nullopt outside
  // 1..pageCount.
  std::optional<int> target() const;

 private:
  int pageCount_;
  QSlider *slider_ = nullptr;
  QLineEdit *field_ = nullptr;
};
