#include "academy_screens/academy_widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/divider.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icons.h"
#include "platform/ui/note_label.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/toggle_switch.h"

namespace academy_ui {

Section sectionCard(const QString &title, const QString &subtitle, const QString &icon, const QColor &accent,
                    QWidget *parent) {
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

QCheckBox *featureToggle(QVBoxLayout *into, const QString &title, const QString &subtitle, bool on,
                         const QColor &accent, const std::function<void(bool)> &changed, bool last) {
  auto *holder = new QWidget;
  auto *row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 4, 0, 4);
  auto *box = new ToggleSwitch(holder);
  box->setChecked(on);
  box->setAccent(accent);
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
                         const std::function<void(const QString &)> &edited) {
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

QColor readableAccent(const QColor &color) { return ::readableAccent(AppTheme::current(), color); }

QLabel *pill(const QString &text, const QColor &accent, QWidget *parent) {
  return new StatusChip(text, accent, parent, 13);
}

QWidget *kpiBox(const QString &label, const QString &value, const QColor &accent, QWidget *parent) {
  auto *box = new CardFrame(parent, 12);
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(12, 8, 12, 8);
  column->addWidget(captionLabel(label, box));
  QLabel *number = textLabel(value, TextRole::headline, box);
  number->setObjectName(QStringLiteral("kpiValue"));
  setAccentText(number, accent);
  column->addWidget(number);
  return box;
}

QLabel *messageBox(const QString &text, bool warning, QWidget *parent) {
  auto *label = new NoteLabel(text, parent);
  label->setObjectName(warning ? QStringLiteral("academyNotice") : QStringLiteral("academyError"));
  label->setStatus(warning ? &StatusColors::warning : &StatusColors::error);
  return label;
}

GradientCard *colorHeader(const QColor &fill, QWidget *parent, int radius) {
  return new GradientCard({GradientCard::fixed(fill), GradientCard::fixed(withAlpha(fill, 0.84))},
                          GradientCard::From::left, parent, radius);
}

}  // namespace academy_ui
