#include "platform/ui/app_section_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/text_role.h"

namespace {
constexpr int kSquare = 38;
constexpr int kSquareRadius = 11;
constexpr int kIconPixels = 20;
constexpr double kTint = 0.12;

ElidedLabel *line(const QString &text, int pixels, QFont::Weight weight, QColor ThemeColors::*color, QWidget *parent) {
  auto *label = new ElidedLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  label->setFont(font);
  setLabelColor(label, [color](const ThemeColors &c) { return c.*color; });
  return label;
}
}  // namespace

AppSectionHeader::AppSectionHeader(const QString &title, const QString &subtitle, const QString &iconName,
                                   const QColor &accent, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("appSectionHeader"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto *square = new IconBadge(kSquare, this);
  square->setObjectName(QStringLiteral("sectionHeaderIcon"));
  square->setCornerRadius(kSquareRadius);
  square->setAccent(accent, IconBadge::Fill::tinted, kTint);
  square->setIconName(iconName, kIconPixels);
  row->addWidget(square, 0, Qt::AlignVCenter);

  auto *texts = new QVBoxLayout;
  texts->setSpacing(1);
  // The title reads as the darkest text of the page, the subtitle as its quiet line.
  title_ = line(title, 15, QFont::Black, &ThemeColors::onSurface, this);
  title_->setObjectName(QStringLiteral("sectionHeaderTitle"));
  texts->addWidget(title_);
  if (!subtitle.isEmpty()) {
    subtitle_ = line(subtitle, 11, QFont::DemiBold, &ThemeColors::onSurfaceVariant, this);
    subtitle_->setObjectName(QStringLiteral("sectionHeaderSubtitle"));
    texts->addWidget(subtitle_);
  }
  row->addLayout(texts, 1);
}

#include "moc_app_section_header.cpp"
