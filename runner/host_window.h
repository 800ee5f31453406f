// The main window. It keeps a minimum size of 920 x 620 logical pixels, wears the dark
// caption in the brand colour on Windows, and shows itself once its first frame is painted.
#pragma once
#include <QMainWindow>

class HostWindow : public QMainWindow {
  Q_OBJECT
 public:
  static const QString &title();
  explicit HostWindow(QWidget *parent = nullptr);
  // Lays out and paints the whole first frame before the window is mapped, so it never appears
  // empty or half built, then shows it.
  void showAtFirstFrame();

 protected:
  bool event(QEvent *event) override;
  // A close that would lose settings the disk could not take waits for the user's word.
  void closeEvent(QCloseEvent *event) override;

 private:
  bool iconSet_ = false;
  bool closingAllowed_ = false;
};
