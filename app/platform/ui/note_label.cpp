#include "platform/ui/note_label.h"

#include "platform/ui/app_theme.h"
#include "platform/ui/status_colors.h"

NoteLabel::NoteLabel(const QString &text, QWidget *parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
  setWordWrap(true);
  AppTheme::follow(this, [this] { restyle(); });
}

void NoteLabel::setStatus(StatusRole StatusColors::*state) {
  tone_ = Tone::status;
  state_ = state;
  restyle();
}

void NoteLabel::setAccent(ColorRole accent, bool bordered) {
  tone_ = Tone::accent;
  accent_ = std::move(accent);
  bordered_ = bordered;
  restyle();
}

void NoteLabel::setAccent(const QColor &accent, bool bordered) {
  setAccent([accent](const ThemeColors &) { return accent; }, bordered);
}

void NoteLabel::setOnFill() {
  tone_ = Tone::onFill;
  restyle();
}

void NoteLabel::setCornerRadius(int radius) {
  radius_ = radius;
  restyle();
}

QColor NoteLabel::fill() const {
  const ThemeColors c = AppTheme::current();
  switch (tone_) {
    case Tone::status:
      return (statusColors(c.dark).*state_).container;
    case Tone::accent:
      return withAlpha(accent_(c), c.dark ? 0.20 : 0.10);
    case Tone::onFill:
      return withAlpha(c.onBrand, 0.16);
    case Tone::quiet:
      break;
  }
  return c.pill;
}

QColor NoteLabel::border() const {
  const ThemeColors c = AppTheme::current();
  if (tone_ == Tone::status) return (statusColors(c.dark).*state_).accent;
  if (tone_ == Tone::accent && bordered_) return withAlpha(accent_(c), 0.45);
  return {};
}

QColor NoteLabel::textColor() const {
  const ThemeColors c = AppTheme::current();
  switch (tone_) {
    case Tone::status:
      return (statusColors(c.dark).*state_).onContainer;
    case Tone::onFill:
      return c.onBrand;
    case Tone::quiet:
      return c.onPill;
    case Tone::accent:
      break;
  }
  return c.onSurface;
}

void NoteLabel::restyle() {
  const QColor edge = border();
  setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; border: %3; border-radius: %4px; padding: 8px 10px; }")
          .arg(styleSheetColor(fill()), styleSheetColor(textColor()),
               edge.isValid() ? QStringLiteral("1px solid ") + styleSheetColor(edge) : QStringLiteral("none"))
          .arg(radius_));
}
