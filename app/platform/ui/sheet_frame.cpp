#include "platform/ui/icons.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/sheet_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/divider.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/style_role.h"

SheetFrame::SheetFrame(const QString &title, const QString &icon, QWidget *parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
  setLayoutDirection(Qt::RightToLeft);
  column_->setContentsMargins(16, 8, 16, 12);
  if (title.isEmpty()) return;
  if (!icon.isEmpty()) {
    auto *iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("sheetIcon"));
    if (Icons::has(icon)) {
      // One of the kit's drawn icons, in the primary colour of the mode in use.
      AppTheme::follow(iconLabel, [iconLabel, icon] {
        iconLabel->setPixmap(Icons::pixmap(icon, AppTheme::current().primary, 22, iconLabel->devicePixelRatioF()));
      });
    } else {
      iconLabel->setText(icon);
    }
    header()->addWidget(iconLabel);
  }
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("sheetTitle"));
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  header()->addWidget(title_, 1);
}

QHBoxLayout *SheetFrame::header() {
  if (!header_) {
    header_ = new QHBoxLayout;
    column_->insertLayout(0, header_);
  }
  return header_;
}

void SheetFrame::addLeadingWidget(QWidget *widget) { header()->insertWidget(0, widget, 0, Qt::AlignTop); }

QLabel *SheetFrame::setSubtitle(const QString &text) {
  QLabel *line = captionLabel(text, this, true);
  column_->insertWidget(header_ ? 1 : 0, line);
  return line;
}

QPushButton *SheetFrame::addHeaderButton(const QString &text, const QString &objectName) {
  auto *button = new QPushButton(text, this);
  button->setObjectName(objectName);
  button->setDefault(true);
  header()->addWidget(button);
  return button;
}

QPushButton *SheetFrame::addCloseButton() {
  auto *close = new QPushButton(QStringLiteral(u"✕"), this);
  close->setObjectName(QStringLiteral("sheetClose"));
  setStyleRole(close, StyleRole::text);
  connect(close, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  header()->addWidget(close);
  return close;
}

QVBoxLayout *SheetFrame::addScrollingBody() {
  column_->addWidget(new Divider(this));
  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *inner = new QWidget(scroll);
  auto *body = new QVBoxLayout(inner);
  body->setContentsMargins(0, 6, 0, 6);
  scroll->setWidget(inner);
  column_->addWidget(scroll, 1);
  return body;
}

void SheetFrame::setHeightShare(QWidget *host, double share) {
  if (QWidget *area = OverlayHost::of(host)) wantedHeight_ = static_cast<int>(area->height() * share);
  updateGeometry();
}

// The overlay sizes a sheet by its content's size hint: a tall sheet asks for its share.
QSize SheetFrame::sizeHint() const {
  const QSize natural = QWidget::sizeHint();
  return {natural.width(), std::max(natural.height(), wantedHeight_)};
}

int SheetFrame::heightForWidth(int width) const { return std::max(QWidget::heightForWidth(width), wantedHeight_); }
