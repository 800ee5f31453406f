// The student's way in by a code: an exam's share code or a pasted link, looked up in the
// cloud (the take screen opens on the exam found), or a code another entry installed here
// knows (a coded assignment's), so one box takes whatever code the student was given.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

class ErrorLine;
class QLineEdit;
class QPushButton;

// What the other entry made of the text: whether it has that entry's form (and was looked up),
// and what opens it once found, run after the sheet has closed.
struct OtherCodeMatch {
  bool hasItsForm = false;
  std::function<void()> open;
};

class OnlineExamJoinByCodeSheet : public QWidget {
  Q_OBJECT
 public:
  using OtherCodeEntry = std::function<QCoro::Task<OtherCodeMatch>(QString typed)>;
  // Tried after an exam's share code finds nothing, and before a text is looked up as an
  // exam's id; installed once by the shell.
  static void setOtherCodeEntry(OtherCodeEntry entry);

  static QCoro::Task<> show(QWidget *context);
  explicit OnlineExamJoinByCodeSheet(QWidget *parent = nullptr);

  QString errorText() const;
  bool isBusy() const { return busy_; }

 private:
  QCoro::Task<> lookUp();
  void setBusy(bool busy);
  void setError(const QString &text);

  QLineEdit *input_ = nullptr;
  ErrorLine *error_ = nullptr;
  QPushButton *open_ = nullptr;
  bool busy_ = false;
};
