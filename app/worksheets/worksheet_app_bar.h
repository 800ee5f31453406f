// The top bar of a worksheet screen: the kit's page bar (no back button: the frame has one) in
// the sheet's accent colour, with a few icon actions at the far end.
#pragma once
#include <QColor>
#include <functional>

#include "platform/ui/page_app_bar.h"

class QToolButton;

class WorksheetAppBar : public PageAppBar {
 public:
  WorksheetAppBar(const QString &title, QWidget *parent = nullptr);
  QToolButton *addAction(const QString &objectName, const QString &icon, const QString &tooltip,
                         std::function<void()> action);
  // The accent is the teacher's choice for the sheet, so the bar shows it in both modes.
  void setAccent(const QColor &accent) { setFill(accent); }
  QColor accent() const { return fill(); }
};
