#include "booking_screens/profile_cover_band.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "platform/ui/surface_look.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "teacher_accounts/teacher_picture_loader.h"

ProfileCoverBand::ProfileCoverBand(const QColor &brand, const QString &coverValue, QWidget *parent)
    : QWidget(parent), brand_(brand) {
  setObjectName(QStringLiteral("profileBand"));
  const QString value = coverValue.trimmed();
  if (!value.isEmpty()) runDetached(load(value));
}

QCoro::Task<> ProfileCoverBand::load(QString value) {
  const QPointer<ProfileCoverBand> self(this);
  const QImage image = co_await teacher_pictures::load(value, QSize(1200, 400));
  if (!self || image.isNull()) co_return;
  cover_ = image;
  update();
  emit coverShown();
}

void ProfileCoverBand::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 14, 14);
  p.setClipPath(clip);
  if (!cover_.isNull()) {
    const QSize scaled = cover_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled), cover_);
    p.fillRect(rect(), pictureVeil(0.35));
    return;
  }
  QColor faded = brand_;
  faded.setAlphaF(0.78);
  QLinearGradient fill(rect().topRight(), rect().bottomLeft());
  fill.setColorAt(0, brand_);
  fill.setColorAt(0.5, faded);
  fill.setColorAt(1, QColor(ThemeAccents::emerald));
  p.fillRect(rect(), fill);
}

#include "moc_profile_cover_band.cpp"
