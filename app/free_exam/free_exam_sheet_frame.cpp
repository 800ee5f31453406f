#include "free_exam/free_exam_sheet_frame.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/sheet_frame.h"

QWidget *freeExamSideScroll(QWidget *row, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(row);
  scroll->setFixedHeight(row->sizeHint().height() + 14);
  return scroll;
}

FreeExamSheetFrame makeFreeExamSheetFrame(QWidget *host, const QString &icon, const QString &title,
                                          const QString &actionText, double heightShare) {
  auto *sheet = new SheetFrame(title, icon);
  sheet->column()->setContentsMargins(12, 4, 12, 8);
  FreeExamSheetFrame frame;
  if (!actionText.isEmpty()) {
    frame.action = sheet->addHeaderButton(actionText, QStringLiteral("sheetAction"));
  } else {
    sheet->addCloseButton();
  }
  frame.body = sheet->addScrollingBody();
  sheet->setHeightShare(host, heightShare);
  frame.content = sheet;
  return frame;
}
