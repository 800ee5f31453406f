// The desktop program's main navigation at the start edge of the home screen: a tile per tab
// of the role's tab set, three desktop tools and an account footer. It follows the user's
// collapse choice in DesktopWorkspaceController and collapses by itself in a narrow window,
// without changing that choice. It keeps no state of its own: the home screen hands it a new
// input whenever role, tab or profile change, and listens to its signals.
#pragma once
#include <QFrame>
#include <QPointer>
#include <QVariantAnimation>

#include "shell/desktop_sidebar_input.h"

class HostResizeWatcher;
class QVBoxLayout;

class DesktopSidebar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int collapsedWidth = 76;
  static constexpr int expandedWidth = 244;
  // A window narrower than this draws the sidebar collapsed.
  static constexpr int autoCollapseBelow = 1020;
  static constexpr int widthAnimationMs = 200;
  static constexpr int navTooltipDelayMs = 450;

  explicit DesktopSidebar(DesktopSidebarInput input = {}, QWidget *parent = nullptr);

  void setInput(DesktopSidebarInput input);
  const DesktopSidebarInput &input() const { return input_; }

  // The stored choice or a narrow window.
  bool isDrawnCollapsed() const { return drawnCollapsed_; }

  // The avatar's letter for a name: its first user-perceived character, upper-cased; the
  // product's initial for a blank name.
  static QString initialChar(const QString &name);

 signals:
  void tabSelected(int index);
  void accountRequested();
  // After the collapse choice was flipped (the sidebar flips it itself).
  void collapseToggled();
  void bookTeacherRequested();
  void joinExamByCodeRequested();
  void workspaceFolderRequested();

 protected:
  bool event(QEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  bool wantsCollapsed() const;
  void refresh();
  void rebuild();
  void animateWidth();
  void watchWindow();
  QWidget *buildHeader(QWidget *parent);
  QWidget *buildList(QWidget *parent);
  void toggle();

  DesktopSidebarInput input_;
  bool drawnCollapsed_ = false;
  bool dark_ = false;
  bool built_ = false;
  QWidget *content_ = nullptr;
  QVBoxLayout *frameLayout_;
  QVariantAnimation *widthAnimation_;
  QPointer<QWidget> watchedWindow_;
  HostResizeWatcher *windowWatcher_ = nullptr;
};
