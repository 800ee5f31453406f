// The desktop frame around every screen: the dark title bar and the window's keyboard
// shortcuts (Ctrl+1..5 tabs, Ctrl+B sidebar, Ctrl+D theme, Ctrl+O workspace folder,
// Esc / Alt+Left / Alt+Right back, F1 shortcut list).
#pragma once
#include <QWidget>

class Navigator;
class QPushButton;

class WindowsDesktopFrame : public QWidget {
  Q_OBJECT
 public:
  WindowsDesktopFrame(Navigator *content, QWidget *parent = nullptr);

  void goBack();
  void jumpToTab(int index);
  void toggleTheme();
  void openExportsFolder();
  void showShortcutsDialog();

 private:
  QWidget *buildTitleBar();
  void addShortcut(const QKeySequence &keys, std::function<void()> action);

  Navigator *navigator_;
  QPushButton *backButton_ = nullptr;
  QPushButton *themeButton_ = nullptr;
};
