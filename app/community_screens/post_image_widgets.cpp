#include "community_screens/post_image_widgets.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "community/post_media_helper.h"
#include "community_screens/community_widgets.h"
#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/text_role.h"
#include "platform/ui/zoomable_picture_view.h"
#include "teacher_accounts/teacher_picture_loader.h"

PostImageTile::PostImageTile(const QString &source, bool cover, QWidget *parent) : QWidget(parent), cover_(cover) {
  setObjectName(QStringLiteral("postImageTile"));
  setMinimumSize(60, 60);
  setCursor(Qt::PointingHandCursor);
  if (PostMediaHelper::isInline(source)) {
    // Inline data is decoded here and now; damaged data never goes to the network.
    const auto bytes = PostMediaHelper::tryDecodeDataUri(source);
    if (bytes) image_ = teacher_pictures::decodeChecked(*bytes);
    failed_ = image_.isNull();
    return;
  }
  image_ = teacher_pictures::ready(source);
  if (image_.isNull()) runDetached(load(source));
}

void PostImageTile::keepAspect(double widthOverHeight) {
  aspect_ = widthOverHeight;
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(aspect_ > 0);
  setSizePolicy(policy);
  updateGeometry();
}

int PostImageTile::heightForWidth(int width) const {
  return aspect_ > 0 ? static_cast<int>(std::lround(width / aspect_)) : QWidget::heightForWidth(width);
}

QCoro::Task<> PostImageTile::load(QString source) {
  QPointer<PostImageTile> self(this);
  const QImage image = co_await teacher_pictures::load(source);
  if (!self) co_return;
  image_ = image;
  failed_ = image.isNull();
  update();
  emit settled();
}

void PostImageTile::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(rect(), 10, 10);
  p.setClipPath(clip);
  const ThemeColors c = AppTheme::current();
  if (image_.isNull()) {
    QColor grey(Qt::gray);
    grey.setAlphaF(failed_ ? 0.14 : 0.12);
    p.fillRect(rect(), grey);
    const QPixmap icon = Icons::pixmap(failed_ ? QStringLiteral("error") : QStringLiteral("progress"),
                                       c.onSurfaceVariant, failed_ ? 32 : 24, devicePixelRatioF());
    p.drawPixmap(rect().center() - QPoint(icon.width(), icon.height()) / (2 * devicePixelRatioF()), icon);
    return;
  }
  const QSize target = cover_ ? image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding)
                              : image_.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect where(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2), target);
  p.drawImage(where, image_);
  if (!overlay_.isEmpty()) {
    p.fillRect(rect(), pictureVeil(0.48));
    QFont f = font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, overlay_);
  }
}

void PostImageTile::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}

PostImagesGrid::PostImagesGrid(const QStringList &images, int singleHeight, int gridHeight, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("postImagesGrid"));
  auto *grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  const int n = static_cast<int>(images.size());
  if (n == 0) {
    setFixedHeight(0);
    return;
  }
  auto tile = [&](int index) {
    auto *t = new PostImageTile(images[index], true, this);
    const int galleryIndex = index;
    connect(t, &PostImageTile::clicked, this,
            [this, images, galleryIndex] { PostImageGalleryDialog::show(this, images, galleryIndex); });
    return t;
  };
  if (n == 1) {
    grid->addWidget(tile(0), 0, 0);
    setFixedHeight(singleHeight);
  } else if (n == 2) {
    grid->addWidget(tile(0), 0, 0);
    grid->addWidget(tile(1), 0, 1);
    setFixedHeight(static_cast<int>(gridHeight * 0.84));
  } else if (n == 3) {
    grid->addWidget(tile(0), 0, 0, 2, 1);
    grid->addWidget(tile(1), 0, 1);
    grid->addWidget(tile(2), 1, 1);
    setFixedHeight(gridHeight);
  } else {
    for (int i = 0; i < 4; ++i) {
      PostImageTile *t = tile(i);
      if (i == 3 && n > 4) t->overlay_ = QStringLiteral("+%1").arg(n - 4);
      grid->addWidget(t, i / 2, i % 2);
    }
    setFixedHeight(gridHeight);
  }
}

void PostImageGalleryDialog::show(QWidget *context, const QStringList &images, int startIndex) {
  if (images.isEmpty() || !context) return;
  auto *dialog = new QDialog(context->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("postImageGallery"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  styleSurface(dialog, {.fill = pictureBackdrop});
  dialog->resize(context->window()->size() * 0.82);
  auto *column = new QVBoxLayout(dialog);
  auto *top = new QHBoxLayout;
  // White marks on the black backdrop in both modes: the kit's overlay look.
  auto *close = new QPushButton(dialog);
  applyAccentLook(close, Qt::white, AccentLook::overlay, QStringLiteral("close"), 18, AccentPadding::tight);
  auto *counter = new QLabel(dialog);
  // The gallery's backdrop is black in both modes.
  setTextRole(counter, TextRole::label);
  setLabelColor(counter, [](const ThemeColors &) { return QColor(Qt::white); });
  top->addWidget(close);
  top->addStretch();
  top->addWidget(counter);
  column->addLayout(top);
  auto *stage = new QHBoxLayout;
  auto *next = new QPushButton(dialog);
  auto *previous = new QPushButton(dialog);
  applyAccentLook(next, Qt::white, AccentLook::overlay, chevronIconName(Heading::forward, dialog->layoutDirection()),
                  18, AccentPadding::tight);
  applyAccentLook(previous, Qt::white, AccentLook::overlay, chevronIconName(Heading::back, dialog->layoutDirection()),
                  18, AccentPadding::tight);
  next->setIconSize({28, 28});
  previous->setIconSize({28, 28});
  auto *holder = new QWidget(dialog);
  auto *holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  stage->addWidget(previous);
  stage->addWidget(holder, 1);
  stage->addWidget(next);
  column->addLayout(stage, 1);
  const int count = static_cast<int>(images.size());
  auto index = std::make_shared<int>(std::clamp(startIndex, 0, count - 1));
  // The picture goes into the zooming view once it is there; until then (and when it never
  // comes) the tile shows its loading or broken placeholder.
  const auto zoomWhenLoaded = [holder, holderLayout](PostImageTile *tile) {
    if (!tile->loaded()) return;
    auto *view = new ZoomablePictureView(tile->image(), {.most = mostZoom, .ofFittedSize = true}, holder);
    view->setObjectName(QStringLiteral("galleryZoomView"));
    view->setBackgroundBrush(pictureBackdrop(AppTheme::current()));
    // Dragging pans; bars on the black backdrop would only cover the picture.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clearLayout(holderLayout);
    holderLayout->addWidget(view);
  };
  auto showPage = [=] {
    clearLayout(holderLayout);
    auto *tile = new PostImageTile(images[*index], false, holder);
    holderLayout->addWidget(tile);
    if (tile->loaded())
      zoomWhenLoaded(tile);
    else
      QObject::connect(tile, &PostImageTile::settled, holder, [zoomWhenLoaded, tile] { zoomWhenLoaded(tile); });
    counter->setText(count > 1 ? number_forms::fraction(*index + 1, count) : QString());
    previous->setVisible(count > 1);
    next->setVisible(count > 1);
  };
  QObject::connect(next, &QPushButton::clicked, dialog, [=] {
    *index = (*index + 1) % count;
    showPage();
  });
  QObject::connect(previous, &QPushButton::clicked, dialog, [=] {
    *index = (*index + count - 1) % count;
    showPage();
  });
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
  showPage();
  dialog->open();
}

PostImagesAttachmentPreview::PostImagesAttachmentPreview(const QStringList &images, bool preparing, int maximum,
                                                         const std::function<void(int)> &onRemove,
                                                         const std::function<void()> &onAdd, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("attachedImages"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (images.isEmpty() && !preparing) {
    hide();
    return;
  }
  const int count = static_cast<int>(images.size());
  auto *header = new QHBoxLayout;
  header->addWidget(community_ui::wrappedText(
      QStringLiteral(u"الصور المرفقة (") + number_forms::fraction(count, maximum) + u')', this, TextRole::label));
  header->addStretch();
  if (count < maximum && !preparing) {
    auto *add = community_ui::flatButton(QStringLiteral(u"إضافة صورة"), this, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [onAdd] { onAdd(); });
    header->addWidget(add);
  }
  column->addLayout(header);
  if (preparing) column->addWidget(community_ui::caption(QStringLiteral(u"جاري ضغط ورفع الصور..."), this));
  if (images.isEmpty()) return;
  auto *strip = new QHBoxLayout;
  for (int i = 0; i < count; ++i) {
    auto *tile = new PostImageTile(images[i], true, this);
    tile->setFixedSize(94, 94);
    auto *remove = new QPushButton(tile);
    remove->setObjectName(QStringLiteral("removeImage"));
    remove->setFixedSize(24, 24);
    applyAccentLook(remove, Qt::white, AccentLook::veil, QStringLiteral("close"), 12, AccentPadding::none);
    remove->setIconSize({14, 14});
    remove->move(4, 4);
    connect(remove, &QPushButton::clicked, this, [onRemove, i] { onRemove(i); });
    StatusChip *badge = StatusChip::onPicture(QString::number(i + 1), tile);
    badge->setCompact(true);
    badge->move(70, 70);
    strip->addWidget(tile);
  }
  if (count < maximum) {
    auto *add = new QPushButton(Icons::icon(QStringLiteral("add"), AppTheme::current().primary, 22),
                                QStringLiteral(u"إضافة"), this);
    add->setFixedSize(88, 94);
    add->setEnabled(!preparing);
    connect(add, &QPushButton::clicked, this, [onAdd] { onAdd(); });
    strip->addWidget(add);
  }
  strip->addStretch();
  column->addLayout(strip);
}

#include "moc_post_image_widgets.cpp"
