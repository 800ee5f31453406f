// The frame of the exam generator's bottom sheets: a bold title with a close button, a body that
// scrolls when the window is too low for it, and an optional footer that always stays visible.
#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
struct ThemeColors;

class ExamScrollSheet : public QWidget {
  Q_OBJECT

 public:
  explicit ExamScrollSheet(const QString &title, QWidget *parent = nullptr);

  // Shows the sheet over host and returns at once: the sheets apply their choices themselves.
  static void open(QWidget *host, ExamScrollSheet *sheet);

  QLabel *titleLabel() const { return title_; }
  // A drawn icon before the title, in a colour of the theme; hidden until one is set.
  void setTitleIcon(const QString &iconName, std::function<QColor(const ThemeColors &)> color);
  QLabel *titleIcon() const { return titleIcon_; }
  QPushButton *closeButton() const { return close_; }

  // As tall as title, body and footer want; the sheet caps it to the window.
  QSize sizeHint() const override;
  // The wrapped title would otherwise make the height follow the width and bypass the cap.
  bool hasHeightForWidth() const override { return false; }

 protected:
  QVBoxLayout *body() const { return body_; }
  QVBoxLayout *footer() const { return footer_; }

 private:
  QLabel *titleIcon_;
  QLabel *title_;
  QPushButton *close_;
  QScrollArea *scroll_;
  QWidget *bodyWidget_;
  QVBoxLayout *body_;
  QVBoxLayout *footer_;
};
