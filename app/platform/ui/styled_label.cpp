#include "platform/ui/styled_label.h"

#include "platform/ui/style_role.h"
#include "platform/ui/wrapping_label.h"

QLabel *styledLabel(const QString &text, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent,
                    Qt::Alignment alignment) {
  auto *label = new WrappingLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  label->setFont(font);
  if (alignment) {
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignVCenter);
  }
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
  return label;
}

QLabel *readingSideLabel(const QString &text, QWidget *parent, TextRole role) {
  QLabel *label = textLabel(text, role, parent, true);
  label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  return label;
}

QLabel *captionLabel(const QString &text, QWidget *parent, bool wrap, CaptionRole role) {
  auto *label = new WrappingLabel(text, parent);
  setStyleRole(label, role == CaptionRole::small ? StyleRole::caption : StyleRole::secondaryText);
  label->setWordWrap(wrap);
  return label;
}
