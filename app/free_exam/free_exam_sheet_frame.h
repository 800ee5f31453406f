// The frame every tall sheet of the builder shares: a header row (icon, title, one action),
// a divider, and a scrolling body that takes a share of the window's height.
#pragma once
#include <QString>

class QWidget;
class QPushButton;
class QVBoxLayout;

struct FreeExamSheetFrame {
  QWidget *content = nullptr;     // hand this to BottomSheet::show
  QVBoxLayout *body = nullptr;    // rows go here
  QPushButton *action = nullptr;  // the header's button (null when none was asked for)
};

// A row wider than the sheet (a row of chips), scrolled sideways instead of widening the body.
QWidget *freeExamSideScroll(QWidget *row, QWidget *parent);

// heightShare: of the window the sheet opens over (0.86 for the edit sheets).
FreeExamSheetFrame makeFreeExamSheetFrame(QWidget *host, const QString &icon, const QString &title,
                                          const QString &actionText, double heightShare);
