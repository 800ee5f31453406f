// The widget behind BottomSheet: a backdrop over the host area holding the sliding panel.
#pragma once
#include <QFrame>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <functional>

#include <QCoroTask>

class QScrollArea;

class BottomSheetOverlay : public QWidget {
  Q_OBJECT

 public:
  BottomSheetOverlay(QWidget *host, QWidget *content);

  void slideIn();
  // Slides the panel out and deletes the overlay; safe to call more than once.
  void slideOutAndDelete();
  // Closes the sheet opened last over the window of `inside`, as Esc on it does; false when no
  // sheet is open there.
  static bool dismissTopmost(QWidget *inside);
  // See BottomSheet::setLeaveCheck.
  static void setLeaveCheck(QWidget *content, std::function<QCoro::Task<bool>()> check);
  // See BottomSheet::setHeightShare.
  static void setHeightShare(QWidget *content, double share);

 protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  void relayout();
  QRect panelRect(bool shown) const;
  int wantedHeight(int width) const;
  void dismissByUser();
  void closeDismissed();
  QCoro::Task<> dismissAsking(std::function<QCoro::Task<bool>()> check);

  QPointer<QWidget> host_;
  QFrame *panel_;
  QScrollArea *scroll_ = nullptr;
  QPropertyAnimation *slide_;
  bool closing_ = false;
  bool asking_ = false;  // the leave check's question is open
  bool relayoutQueued_ = false;
};
