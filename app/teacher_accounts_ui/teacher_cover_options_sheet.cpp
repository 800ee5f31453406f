#include "teacher_accounts_ui/teacher_cover_options_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/filled_button.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/divider.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teacher_images.h"
#include "platform/ui/style_role.h"

namespace {

// A preset's tile in its own three colours; the teacher's current cover framed in amber.
void styleTile(QPushButton *tile, const CoverPreset &preset, bool current) {
  setButtonGradient(tile,
                    {.stops = {preset.colors[0], preset.colors[1], preset.colors[2]},
                     .diagonal = true,
                     .frame = current ? QColor(ThemeAccents::deepAmber) : withAlpha(Qt::white, 0.3),
                     .frameWidth = current ? 4 : 1},
                    12);
}

}  // namespace

QCoro::Task<std::optional<QString>> TeacherCoverOptionsSheet::ask(QWidget *context, QString currentCover, Place place) {
  co_return co_await BottomSheet::show<QString>(context, new TeacherCoverOptionsSheet(currentCover, place));
}

TeacherCoverOptionsSheet::TeacherCoverOptionsSheet(const QString &currentCover, Place place, QWidget *parent)
    : QWidget(parent) {
  const bool page = place == Place::teacherPage;
  setObjectName(QStringLiteral("coverOptionsSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 12, 20, 20);
  auto *title = new QLabel(
      page ? QStringLiteral(u"تغيير صورة غلاف الصفحة") : QStringLiteral(u"اختر طريقة تغيير صورة الغلاف"), this);
  setTextRole(title, TextRole::title);
  layout->addWidget(title);

  auto *upload =
      new QPushButton(page ? QStringLiteral(u"رفع صورة مخصصة من جهازك\nاختر أي بانر أو تصميم من المعرض بهاتفك")
                           : QStringLiteral(u"رفع صورة مخصصة من جهازك\nاختر أي صورة أو بانر من معرض الصور بهاتفك"),
                      this);
  upload->setObjectName(QStringLiteral("uploadCover"));
  setStyleRole(upload, StyleRole::text);
  connect(upload, &QPushButton::clicked, this,
          [this] { BottomSheet::finish<QString>(this, QStringLiteral("upload")); });
  layout->addWidget(upload);
  layout->addWidget(new Divider(this));
  auto *caption = new QLabel(
      page ? QStringLiteral(u"أو اختر غلافاً تعليمياً جاهزاً:") : QStringLiteral(u"أو اختر غلافاً أكاديمياً جاهزاً ومميزاً:"),
      this);
  setStyleRole(caption, StyleRole::secondaryText);
  layout->addWidget(caption);

  auto *strip = new QWidget;
  auto *tiles = new QHBoxLayout(strip);
  for (const CoverPreset &preset : teacher_images::coverPresets()) {
    auto *tile = new QPushButton(preset.name, strip);
    tile->setObjectName(QStringLiteral("coverPreset"));
    tile->setProperty("presetId", preset.id);
    styleTile(tile, preset, preset.id == currentCover);
    // Wide enough for its whole name: a button's text does not wrap.
    tile->ensurePolished();
    tile->setFixedSize(std::max(150, tile->fontMetrics().horizontalAdvance(preset.name) + 28), 84);
    const QString id = preset.id;
    connect(tile, &QPushButton::clicked, this, [this, id] { BottomSheet::finish<QString>(this, id); });
    tiles->addWidget(tile);
  }
  auto *scroll = new QScrollArea(this);
  scroll->setWidget(strip);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFixedHeight(120);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(scroll);
}

#include "moc_teacher_cover_options_sheet.cpp"
