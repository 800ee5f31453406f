#include "platform/ui/bottom_sheet_overlay.h"

#include <algorithm>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/modal_link.h"
#include "platform/ui/overlay_host.h"

// A sheet's leave check, owned by its content.
class BottomSheetLeaveCheckHolder : public QObject {
  Q_OBJECT

 public:
  BottomSheetLeaveCheckHolder(QWidget *content, std::function<QCoro::Task<bool>()> check)
      : QObject(content), check(std::move(check)) {
    setObjectName(QStringLiteral("bottomSheetLeaveCheck"));
  }
  std::function<QCoro::Task<bool>()> check;
};

namespace {
constexpr int kMaxPanelWidth = 640;
constexpr int kSlideMs = 250;
constexpr const char *kHeightShare = "bottomSheetHeightShare";
}  // namespace

void BottomSheetOverlay::setHeightShare(QWidget *content, double share) {
  if (content) content->setProperty(kHeightShare, share);
}

BottomSheetOverlay::BottomSheetOverlay(QWidget *host, QWidget *content)
    : QWidget(host), host_(host), panel_(new QFrame(this)), slide_(new QPropertyAnimation(panel_, "geometry", this)) {
  setObjectName(QStringLiteral("bottomSheetOverlay"));
  setFocusPolicy(Qt::StrongFocus);
  panel_->setObjectName(QStringLiteral("bottomSheet"));
  panel_->setAttribute(Qt::WA_StyledBackground);
  auto *layout = new QVBoxLayout(panel_);
  layout->setContentsMargins(20, 12, 20, 20);
  auto *handle = new QFrame(panel_);
  handle->setObjectName(QStringLiteral("bottomSheetHandle"));
  handle->setFixedSize(36, 4);
  layout->addWidget(handle, 0, Qt::AlignHCenter);
  // Content taller than the panel may be scrolls instead of being squeezed: its fields and
  // buttons keep their own height.
  scroll_ = new QScrollArea(panel_);
  scroll_->setObjectName(QStringLiteral("bottomSheetScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(content);
  content->setAutoFillBackground(false);  // the panel's own surface shows through
  layout->addWidget(scroll_, 1);
  // Content that changes what it shows (a form opened in place of buttons) asks for a new
  // layout; the panel then grows or shrinks to it.
  content->installEventFilter(this);
  // A change during the slide-in is caught up with once the panel is in place.
  connect(slide_, &QPropertyAnimation::finished, this, [this] {
    if (!closing_) relayout();
  });
  new HostResizeWatcher(host, this, [this] { relayout(); });
}

bool BottomSheetOverlay::eventFilter(QObject *watched, QEvent *event) {
  if (watched == scroll_->widget() && event->type() == QEvent::LayoutRequest && !relayoutQueued_) {
    relayoutQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          relayoutQueued_ = false;
          relayout();
        },
        Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

// The height the panel wants at a width: its margins and handle, and its content at the width
// the content will really have (it may be narrower than the panel).
int BottomSheetOverlay::wantedHeight(int width) const {
  const QMargins margins = panel_->layout()->contentsMargins();
  const int spacing = panel_->layout()->spacing();
  QWidget *content = scroll_->widget();
  const int contentWidth = qMin(width - margins.left() - margins.right(), content->maximumWidth());
  // A height for the width leaves out a minimum height the content set itself.
  const int contentHeight =
      qMax(content->hasHeightForWidth() ? content->heightForWidth(contentWidth) : content->sizeHint().height(),
           content->minimumHeight());
  return margins.top() + 4 + spacing + contentHeight + margins.bottom();
}

QRect BottomSheetOverlay::panelRect(bool shown) const {
  // A content with a width of its own (a sign-in sheet's narrow column) is the sheet's width.
  const int width = std::min({this->width(), kMaxPanelWidth, scroll_->widget()->maximumWidth()});
  // Wrapped text grows taller as the panel narrows, so the height is asked for this width.
  const QVariant share = scroll_->widget()->property(kHeightShare);
  const int wanted = share.isValid() ? qRound(this->height() * share.toDouble()) : wantedHeight(width);
  const int height = qMin(wanted, this->height() * 9 / 10);
  const int x = (this->width() - width) / 2;
  return QRect(x, shown ? this->height() - height : this->height(), width, height);
}

void BottomSheetOverlay::relayout() {
  if (!host_) return;
  setGeometry(host_->rect());
  if (slide_->state() != QAbstractAnimation::Running) panel_->setGeometry(panelRect(!closing_));
}

void BottomSheetOverlay::slideIn() {
  setGeometry(host_->rect());
  panel_->setGeometry(panelRect(false));
  show();
  raise();
  setFocus();
  slide_->setDuration(Clock::scaled(kSlideMs));
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  slide_->setStartValue(panelRect(false));
  slide_->setEndValue(panelRect(true));
  slide_->start();
}

bool BottomSheetOverlay::dismissTopmost(QWidget *inside) {
  QWidget *window = inside ? inside->window() : nullptr;
  if (!window) return false;
  // Sheets opened later are created later, and so come later in the search.
  const QList<BottomSheetOverlay *> open = window->findChildren<BottomSheetOverlay *>();
  for (auto it = open.crbegin(); it != open.crend(); ++it) {
    if ((*it)->closing_ || !(*it)->isVisible()) continue;
    (*it)->dismissByUser();
    return true;
  }
  return false;
}

void BottomSheetOverlay::slideOutAndDelete() {
  if (closing_) return;
  closing_ = true;
  slide_->stop();
  slide_->setDuration(Clock::scaled(kSlideMs));
  slide_->setEasingCurve(QEasingCurve::InCubic);
  slide_->setStartValue(panel_->geometry());
  slide_->setEndValue(panelRect(false));
  connect(slide_, &QPropertyAnimation::finished, this, &QObject::deleteLater);
  slide_->start();
}

void BottomSheetOverlay::setLeaveCheck(QWidget *content, std::function<QCoro::Task<bool>()> check) {
  if (!content) return;
  delete content->findChild<BottomSheetLeaveCheckHolder *>(QStringLiteral("bottomSheetLeaveCheck"),
                                                           Qt::FindDirectChildrenOnly);
  if (check) new BottomSheetLeaveCheckHolder(content, std::move(check));
}

void BottomSheetOverlay::dismissByUser() {
  if (closing_ || asking_) return;
  QWidget *content = scroll_->widget();
  if (auto *holder = content ? content->findChild<BottomSheetLeaveCheckHolder *>(
                                   QStringLiteral("bottomSheetLeaveCheck"), Qt::FindDirectChildrenOnly)
                             : nullptr) {
    runDetached(dismissAsking(holder->check));
    return;
  }
  closeDismissed();
}

void BottomSheetOverlay::closeDismissed() {
  if (auto *link = findChild<ModalLink *>(QString(), Qt::FindDirectChildrenOnly); link && link->outcome()) {
    link->outcome()->dismiss();
  }
  slideOutAndDelete();
}

QCoro::Task<> BottomSheetOverlay::dismissAsking(std::function<QCoro::Task<bool>()> check) {
  QPointer<BottomSheetOverlay> self(this);
  asking_ = true;
  const bool leave = co_await check();
  if (!self) co_return;
  self->asking_ = false;
  if (!leave || self->closing_) {
    self->setFocus();
    co_return;
  }
  self->closeDismissed();
}

bool BottomSheetOverlay::event(QEvent *event) {
  // Claims Esc before window shortcuts (the frame's "back") see it: Esc closes the sheet only.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void BottomSheetOverlay::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    dismissByUser();
    return;
  }
  QWidget::keyPressEvent(event);
}

void BottomSheetOverlay::mousePressEvent(QMouseEvent *event) {
  if (!panel_->geometry().contains(event->position().toPoint())) dismissByUser();
  event->accept();
}

void BottomSheetOverlay::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), dimShade());
}

#include "moc_bottom_sheet_overlay.cpp"

#include "bottom_sheet_overlay.moc"
