#include "academy_screens/academy_widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace academy_ui {

Section sectionCard(const QString &title, const QString &subtitle, const QString &icon, const QColor &accent, QWidget *parent) {
  auto *card = new CardFrame(parent, 16);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  auto *head = new QHBoxLayout;
  auto *glyph = new QLabel(card);
  glyph->setPixmap(Icons::pixmap(icon, readableAccent(accent), 22));
  head->addWidget(glyph);
  auto *titles = new QVBoxLayout;
  titles->addWidget(textLabel(title, TextRole::subtitle, card, true));
  titles->addWidget(captionLabel(subtitle, card, true));
  head->addLayout(titles, 1);
  column->addLayout(head);
  return {card, column};
}

QCheckBox *featureToggle(QVBoxLayout *into, const QString &title, const QString &subtitle, bool on, const QColor &accent,
                         std::function<void(bool)> changed, bool last) {
  auto *holder = new QWidget;
  auto *row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 4, 0, 4);
  auto *box = new QCheckBox(holder);
  box->setChecked(on);
  box->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked{background:%1;border-radius:4px}").arg(readableAccent(accent).name()));
  row->addWidget(box);
  auto *texts = new QVBoxLayout;
  texts->addWidget(textLabel(title, TextRole::label, holder, true));
  texts->addWidget(captionLabel(subtitle, holder, true, CaptionRole::small));
  row->addLayout(texts, 1);
  into->addWidget(holder);
  if (!last) into->addWidget(new Divider);
  QObject::connect(box, &QCheckBox::toggled, box, [changed](bool checked) { changed(checked); });
  box->setAccessibleName(title);
  return box;
}

QLineEdit *labelledField(QVBoxLayout *into, const QString &label, const QString &hint, const QString &text, bool ltr,
                         std::function<void(const QString &)> edited) {
  into->addWidget(textLabel(label, TextRole::label, nullptr, true));
  auto *field = new QLineEdit(text);
  field->setPlaceholderText(hint);
  field->setAccessibleName(label);
  if (ltr) {
    field->setLayoutDirection(Qt::LeftToRight);
    field->setProperty("keepsDirection", true);
  }
  into->addWidget(field);
  QObject::connect(field, &QLineEdit::textEdited, field, [edited](const QString &value) { edited(value); });
  return field;
}

QColor readableAccent(const QColor &color) { return AppTheme::isDark() && color.lightness() < 110 ? color.lighter(260) : color; }

QLabel *pill(const QString &text, const QColor &accent, QWidget *parent) {
  const QColor color = readableAccent(accent);
  auto *label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:11px;padding:3px 10px;font-weight:700}")
                           .arg(color.name(), styleSheetColor(withAlpha(color, 0.12))));
  return label;
}

QWidget *kpiBox(const QString &label, const QString &value, const QColor &accent, QWidget *parent) {
  const QColor color = readableAccent(accent);
  auto *box = new CardFrame(parent, 12);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(12, 8, 12, 8);
  column->addWidget(captionLabel(label, box));
  QLabel *number = textLabel(value, TextRole::headline, box);
  number->setObjectName(QStringLiteral("kpiValue"));
  setLabelColor(number, [color](const ThemeColors &) { return color; });
  column->addWidget(number);
  return box;
}

QLabel *messageBox(const QString &text, bool warning, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setObjectName(warning ? QStringLiteral("academyNotice") : QStringLiteral("academyError"));
  const ThemeColors c = AppTheme::current();
  const QColor accent = warning ? c.warning : c.danger;
  label->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %1;border-radius:10px;padding:8px}")
                           .arg(accent.name(), styleSheetColor(withAlpha(accent, 0.10))));
  return label;
}

QString onColorStyle(const QColor &fill, int radius) {
  return QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1,stop:1 %2);border-radius:%3px;color:white")
      .arg(fill.name(), styleSheetColor(withAlpha(fill, 0.84)))
      .arg(radius);
}

}  // namespace academy_ui
