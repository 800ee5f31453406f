#include "shell/user_avatar_circle.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include "platform/core/detached_task.h"
#include "platform/core/http_client.h"
#include "platform/core/brand_colors.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {
// The sidebar is redrawn on every collapse and tab change; a picture is fetched once per run.
QHash<QString, QImage> &pictureCache() {
  static QHash<QString, QImage> cache;
  return cache;
}

constexpr qint64 kMaxPictureBytes = 5 * 1024 * 1024;
}  // namespace

UserAvatarCircle::UserAvatarCircle(const QString &photoUrl, const QString &initial, QWidget *parent)
    : QWidget(parent), initial_(initial) {
  setFixedSize(2 * radius, 2 * radius);
  if (isWebAddress(photoUrl)) load(photoUrl);
}

bool UserAvatarCircle::isWebAddress(const QString &address) {
  return address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://"));
}

void UserAvatarCircle::load(const QString &address) {
  if (const auto cached = pictureCache().constFind(address); cached != pictureCache().cend()) {
    picture_ = *cached;
    return;
  }
  runDetached([](QPointer<UserAvatarCircle> self, QString address) -> QCoro::Task<> {
    HttpRequestOptions options;
    options.maxBytes = kMaxPictureBytes;
    options.maxRedirects = 3;
    const HttpResponse response = co_await HttpClient::get(QUrl(address), options);
    // A picture that does not load leaves the plain circle; nothing to report to the user.
    const QImage picture = response.ok() ? teacher_pictures::decodeChecked(response.body) : QImage();
    if (picture.isNull()) co_return;
    pictureCache().insert(address, picture);
    if (!self) co_return;
    self->picture_ = picture;
    self->update();
    emit self->pictureLoaded();
  }(this, address));
}

void UserAvatarCircle::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  painter.fillPath(circle, QColor(BrandColors::midNavy));
  if (!picture_.isNull()) {
    painter.setClipPath(circle);
    const QImage scaled =
        picture_.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRectF source((scaled.width() - width() * devicePixelRatioF()) / 2,
                  (scaled.height() - height() * devicePixelRatioF()) / 2, width() * devicePixelRatioF(),
                  height() * devicePixelRatioF());
    painter.drawImage(QRectF(rect()), scaled, source);
    return;
  }
  QFont font = this->font();
  font.setBold(true);
  font.setPixelSize(16);
  painter.setFont(font);
  painter.setPen(QColor(BrandColors::amber));
  painter.drawText(rect(), Qt::AlignCenter, initial_);
}

#include "moc_user_avatar_circle.cpp"
