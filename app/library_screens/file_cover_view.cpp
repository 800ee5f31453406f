/*
 * Paints a file's cover by hand: a tinted rounded frame holding either the picture or an icon. The
 * constructor takes a picture that is ready at once or starts a detached load; either way it lands
 * in picture_, and paintEvent chooses by whether that image is null.
 */
#include "library_screens/file_cover_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {

// Parameters are taken by value, since the coroutine can outlive the constructor that starts it
// and its locals.
QCoro::Task<> loadCoverPicture(QPointer<FileCoverView> view, QString link, QSize decodeSize,
                               std::function<void(QImage)> show) {
  // The app's one loader of web pictures, with its deadline, size cap and memory cache.
  QImage picture = co_await teacher_pictures::load(link, decodeSize);
  if (view && !picture.isNull()) show(std::move(picture));
}

}  // namespace

FileCoverView *FileCoverView::forPost(const Post &post, QWidget *parent) {
  auto *view = new FileCoverView(post.image, post.grade ? post.grade->stageColor() : QColor(ThemeAccents::navy),
                                 post.grade ? post.grade->stageIcon() : QStringLiteral("menu_book"),
                                 QSize(pageCoverWidth, pageCoverHeight), parent);
  view->setObjectName(QStringLiteral("fileCover"));
  return view;
}

FileCoverView::FileCoverView(const QString &imageLink, const QColor &accent, const QString &iconName, const QSize &size,
                             QWidget *parent)
    : QWidget(parent), accent_(accent), icon_(iconName) {
  setFixedSize(size);
  // paintEvent reads the theme afresh, so a repaint is enough.
  AppTheme::onSwitch(this, [this] { update(); });
  const QString link = imageLink.trimmed();
  if (link.isEmpty()) return;
  // Decoded no larger than the frame needs on a screen of twice the pixel density.
  const QSize decodeSize = size * 2;
  picture_ = teacher_pictures::ready(link, decodeSize);
  if (!picture_.isNull()) return;
  QPointer<FileCoverView> self(this);
  // self is used unchecked here because loadCoverPicture tests the view right before calling show,
  // with no suspension between.
  runDetached(loadCoverPicture(self, link, decodeSize, [self](QImage picture) {
    self->picture_ = std::move(picture);
    self->update();
  }));
}

void FileCoverView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const ThemeColors theme = AppTheme::current();
  const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal corner = qMin(16.0, width() / 8.0);
  QPainterPath clip;
  clip.addRoundedRect(frame, corner, corner);
  painter.fillPath(clip, composedOver(withAlpha(accent_, theme.dark ? 0.22 : 0.10), theme.surface));
  if (!picture_.isNull()) {
    painter.save();
    painter.setClipPath(clip);
    // The whole picture is fitted and centred, not cropped: a square one on the 230 by 345 cover
    // becomes 230 by 230, starting 57 down.
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
                      picture_);
    painter.restore();
  } else {
    // On the 230 by 345 cover the icon is 92 square, at 69, 126.
    const int side = qMin(width(), height()) * 2 / 5;
    painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side),
                       Icons::pixmap(icon_, readableAccent(theme, accent_), side, devicePixelRatioF()));
  }
  // A pen 2 wide reaches 1 to each side of the path, which the inset of frame leaves room for.
  painter.setPen(QPen(readableEdge(theme, accent_), width() > 100 ? 2 : 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(clip);
}

#include "moc_file_cover_view.cpp"
