#include "exam_generator/exam_scroll_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kGap = 12;

QCoro::Task<> showSheet(QWidget *host, QWidget *sheet) { co_await BottomSheet::show<bool>(host, sheet); }
}  // namespace

void ExamScrollSheet::open(QWidget *host, ExamScrollSheet *sheet) { runDetached(showSheet(host, sheet)); }

ExamScrollSheet::ExamScrollSheet(const QString &title, QWidget *parent)
    : QWidget(parent),
      titleIcon_(new QLabel(this)),
      title_(new QLabel(title, this)),
      close_(new QPushButton(this)),
      scroll_(new QScrollArea(this)),
      bodyWidget_(new QWidget(scroll_)),
      body_(new QVBoxLayout(bodyWidget_)),
      footer_(new QVBoxLayout) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGap);

  auto *header = new QHBoxLayout;
  titleIcon_->setObjectName(QStringLiteral("sheetTitleIcon"));
  titleIcon_->hide();
  header->addWidget(titleIcon_, 0, Qt::AlignTop);
  setTextRole(title_, TextRole::subtitle);
  title_->setWordWrap(true);
  header->addWidget(title_, 1);
  close_->setObjectName(QStringLiteral("sheetCloseButton"));
  setStyleRole(close_, StyleRole::text);
  AppTheme::follow(close_, [this] {
    close_->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::current().onSurfaceVariant, 20));
  });
  close_->setCursor(Qt::PointingHandCursor);
  close_->setToolTip(QStringLiteral(u"إغلاق"));
  connect(close_, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  header->addWidget(close_, 0, Qt::AlignTop);
  column->addLayout(header);

  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  makeScrollTransparent(scroll_);
  body_->setContentsMargins(0, 0, 4, 0);
  body_->setSpacing(kGap);
  scroll_->setWidget(bodyWidget_);
  column->addWidget(scroll_, 1);
  footer_->setSpacing(8);
  column->addLayout(footer_);
}

void ExamScrollSheet::setTitleIcon(const QString &iconName, std::function<QColor(const ThemeColors &)> color) {
  titleIcon_->show();
  AppTheme::follow(titleIcon_, [this, iconName, color = std::move(color)] {
    titleIcon_->setPixmap(Icons::pixmap(iconName, color(AppTheme::current()), 24, devicePixelRatioF()));
  });
}

QSize ExamScrollSheet::sizeHint() const {
  int height = title_->sizeHint().height() + kGap + bodyWidget_->sizeHint().height();
  for (int i = 0; i < footer_->count(); ++i) {
    if (const QWidget *w = footer_->itemAt(i)->widget(); w && !w->isHidden()) height += kGap + w->sizeHint().height();
  }
  return QSize(QWidget::sizeHint().width(), height);
}

#include "moc_exam_scroll_sheet.cpp"
