#include "free_exam/free_exam_sheet_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/divider.h"
#include "platform/ui/overlay_host.h"

namespace {
// The overlay sizes a sheet by its content's size hint: a tall sheet asks for its share.
class TallSheetContent : public QWidget {
 public:
  int wantedHeight = 0;
  QSize sizeHint() const override {
    const QSize natural = QWidget::sizeHint();
    return {natural.width(), std::max(natural.height(), wantedHeight)};
  }
  int heightForWidth(int width) const override { return std::max(QWidget::heightForWidth(width), wantedHeight); }
};
}  // namespace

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
  FreeExamSheetFrame frame;
  auto *content = new TallSheetContent;
  content->setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(12, 4, 12, 8);
  auto *header = new QHBoxLayout;
  auto *iconLabel = new QLabel(icon, content);
  iconLabel->setStyleSheet(QStringLiteral("font-size: 18px;"));
  auto *titleLabel = new QLabel(title, content);
  titleLabel->setObjectName(QStringLiteral("sheetTitle"));
  titleLabel->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 900;"));
  titleLabel->setWordWrap(true);
  header->addWidget(iconLabel);
  header->addWidget(titleLabel, 1);
  if (!actionText.isEmpty()) {
    frame.action = new QPushButton(actionText, content);
    frame.action->setObjectName(QStringLiteral("sheetAction"));
    frame.action->setDefault(true);
    header->addWidget(frame.action);
  } else {
    auto *close = new QPushButton(QStringLiteral(u"✕"), content);
    close->setObjectName(QStringLiteral("sheetClose"));
    close->setProperty("role", "text");
    QObject::connect(close, &QPushButton::clicked, content, [content] { BottomSheet::dismiss(content); });
    header->addWidget(close);
  }
  layout->addLayout(header);
  layout->addWidget(new Divider(content));

  auto *scroll = new QScrollArea(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *inner = new QWidget(scroll);
  frame.body = new QVBoxLayout(inner);
  frame.body->setContentsMargins(0, 6, 0, 6);
  scroll->setWidget(inner);
  layout->addWidget(scroll, 1);
  if (QWidget *area = OverlayHost::of(host)) content->wantedHeight = static_cast<int>(area->height() * heightShare);
  frame.content = content;
  return frame;
}
