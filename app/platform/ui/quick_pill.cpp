#include "platform/ui/quick_pill.h"

#include <QPushButton>

#include "platform/ui/accent_button_look.h"
#include "platform/ui/chip_text.h"

namespace {
// A pill shares its row with two others on the narrowest page.
constexpr int kMostLabelPixels = 220;
}  // namespace

QPushButton *quickPill(const QString &label, const QColor &colour, const QString &iconName, QWidget *parent) {
  auto *pill = new QPushButton(parent);
  pill->setCursor(Qt::PointingHandCursor);
  pill->setMinimumHeight(40);
  pill->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  applyAccentLook(pill, colour, AccentLook::filled, iconName, 14);
  setQuickPillLabel(pill, label);
  return pill;
}

void setQuickPillLabel(QPushButton *pill, const QString &label) {
  pill->setToolTip({});
  pill->setText(label);
  cutLongChipLabel(pill, kMostLabelPixels);
}
