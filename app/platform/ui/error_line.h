// A form's message line in the danger colour that keeps the room of one line while it says
// nothing: a message that appears does not push the buttons under it away from the pointer. A
// message longer than the line wraps onto more.
#pragma once
#include <QLabel>

class ErrorLine : public QLabel {
 public:
  explicit ErrorLine(QWidget *parent = nullptr);

  // An empty message leaves the line blank, its room kept.
  void setMessage(const QString &message);
  QString message() const { return text(); }
  bool saysSomething() const { return !text().isEmpty(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

 private:
  int lineRoom() const;
};
