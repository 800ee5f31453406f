#include "platform/ui/text_role.h"

#include <QLabel>
#include <QStyle>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/theme_follower.h"
#include "platform/ui/wrapping_label.h"

namespace {
struct RoleEntry {
  TextRole role;
  const char *name;
  TextRoleLook look;
};

constexpr RoleEntry kRoles[] = {
    {TextRole::display, "display", {24, QFont::Black}},
    {TextRole::headline, "headline", {20, QFont::Black}},
    {TextRole::title, "title", {17, QFont::Black}},
    {TextRole::subtitle, "subtitle", {16, QFont::ExtraBold}},
    {TextRole::reading, "reading", {18, QFont::Normal}},
    {TextRole::label, "label", {AppTheme::baseFontPixels, QFont::ExtraBold}},
    {TextRole::body, "body", {AppTheme::baseFontPixels, QFont::Normal}},
    {TextRole::caption, "caption", {12, QFont::Normal}},
    {TextRole::tag, "tag", {12, QFont::ExtraBold}},
};

const RoleEntry &entryOf(TextRole role) {
  for (const RoleEntry &entry : kRoles) {
    if (entry.role == role) return entry;
  }
  return kRoles[6];  // body
}
}  // namespace

TextRoleLook textRoleLook(TextRole role) { return entryOf(role).look; }

void setTextRole(QWidget *widget, TextRole role) {
  widget->setProperty("textRole", QString::fromLatin1(entryOf(role).name));
  // A property selector is matched when the widget is polished: one already polished is
  // polished again so the new size shows now.
  if (widget->testAttribute(Qt::WA_WState_Polished)) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
  }
}

QLabel *textLabel(const QString &text, TextRole role, QWidget *parent, bool wrap) {
  // A wrapping label keeps its heights per width: cards ask them many times while shown.
  QLabel *label = wrap ? new WrappingLabel({}, parent) : new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setWordWrap(wrap);
  setTextRole(label, role);
  return label;
}

void setLabelColor(QLabel *label, std::function<QColor(const ThemeColors &)> color) {
  // The label's own rule, not its palette: a style sheet set on a card around it polishes the
  // label again and would leave a palette colour of the mode before.
  followTheme(label, "labelColor", [label, color = std::move(color)] {
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(styleSheetColor(color(AppTheme::current()))));
  });
}

void setAccentText(QLabel *label, const QColor &accent) {
  setLabelColor(label, [accent](const ThemeColors &c) { return readableAccent(c, accent); });
}

QLabel *glyphLabel(const QString &glyph, int pixels, QWidget *parent) {
  auto *label = new QLabel(glyph, parent);
  setGlyphSize(label, pixels);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

void setGlyphSize(QWidget *widget, int pixels) {
  QFont font = widget->font();
  font.setPixelSize(pixels);
  widget->setFont(font);
}

QString textRoleStyleSheet() {
  QString rules;
  for (const RoleEntry &entry : kRoles) {
    rules += QStringLiteral("*[textRole=\"%1\"] { font-size: %2px; font-weight: %3; }\n")
                 .arg(QString::fromLatin1(entry.name))
                 .arg(entry.look.pixels)
                 .arg(static_cast<int>(entry.look.weight));
  }
  return rules;
}
