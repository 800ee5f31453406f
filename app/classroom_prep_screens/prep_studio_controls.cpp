#include "classroom_prep_screens/prep_studio_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "platform/core/bidi_text.h"

#include "classroom_prep_screens/classroom_prep_studio_page.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"

namespace prep_controls {

QPushButton *pill(const QString &label, bool active, const QColor &accent, std::function<void()> onTap,
                  const QString &icon, QWidget *parent) {
  const bool arabic =
      std::any_of(label.cbegin(), label.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
  // An English label reads left to right in the Arabic row: "A-", not "-A".
  auto *button = new QPushButton(arabic ? bidi::rightToLeftButtonText(label) : bidi::isolateLeftToRight(label), parent);
  button->setCheckable(true);
  button->setChecked(active);
  button->setCursor(Qt::PointingHandCursor);
  setTextRole(button, TextRole::label);
  applyAccentLook(button, accent, active ? AccentLook::filled : AccentLook::neutral, icon, 16);
  // A one-letter size pill stays a pill, not a sliver.
  button->setMinimumWidth(std::max(44, button->sizeHint().width()));
  QObject::connect(button, &QPushButton::clicked, button, [button, onTap = std::move(onTap), active] {
    button->setChecked(active);  // the page redraws the pills from its own state
    if (onTap) onTap();
  });
  return button;
}

QWidget *pillRow(const QList<QWidget *> &items, QWidget *parent) {
  auto *inner = new QWidget;
  auto *row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(6);
  for (QWidget *item : items) row->addWidget(item);
  row->addStretch(1);
  auto *area = new QScrollArea(parent);
  area->setWidget(inner);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setFixedHeight(inner->sizeHint().height() + 14);
  makeScrollTransparent(area);
  return area;
}

QList<QWidget *> printThemePills(ClassroomPrepStudioPage &page) {
  QPointer<ClassroomPrepStudioPage> p = &page;
  const struct {
    PrepPrintTheme theme;
    QString label, icon;
    QColor accent;
  } themes[] = {
      {PrepPrintTheme::royalNavyGold, QStringLiteral(u"كحلي وذهبي"), QStringLiteral("workspace_premium"), kNavy},
      {PrepPrintTheme::emeraldAcademic, QStringLiteral(u"زمردي"), QStringLiteral("lightbulb"), kTeal},
      {PrepPrintTheme::inkSaverBw, QStringLiteral(u"أبيض وأسود"), QStringLiteral("print"), kGrey}};
  QList<QWidget *> out;
  for (const auto &t : themes) {
    QPushButton *b = pill(
        t.label, page.printTheme() == t.theme, t.accent,
        [p, theme = t.theme] {
          if (p) p->setPrintTheme(theme);
        },
        t.icon);
    b->setObjectName(QStringLiteral("prepTheme_") + QString::number(static_cast<int>(t.theme)));
    out.append(b);
  }
  return out;
}

QWidget *typographyRow(ClassroomPrepStudioPage &page) {
  QPointer<ClassroomPrepStudioPage> p = &page;
  QList<QWidget *> items;
  items.append(captionLabel(QStringLiteral(u"الخط:"), nullptr));
  for (PrepPdfFontFamily family : allPrepPdfFontFamilies()) {
    QPushButton *b = pill(prepPdfFontFamilyShortName(family), page.fontFamily() == family, kIndigo, [p, family] {
      if (p) p->updateFontFamily(family);
    });
    b->setObjectName(QStringLiteral("prepFont_") + prepPdfFontFamilyName(family));
    items.append(b);
  }
  items.append(captionLabel(QStringLiteral(u"الحجم:"), nullptr));
  const double scale = page.fontScale();
  QPushButton *smaller = pill(QStringLiteral("A-"), false, kNavy, [p] {
    if (p) p->updateFontScale(p->fontScale() - 0.05);
  });
  smaller->setObjectName(QStringLiteral("prepScaleDown"));
  items.append(smaller);
  const struct {
    QString label, description;
    double scale;
  } presets[] = {{QStringLiteral("S"), QStringLiteral(u"مدمج (90%)"), 0.9},
                 {QStringLiteral("M"), QStringLiteral(u"قياسي (100%)"), 1.0},
                 {QStringLiteral("L"), QStringLiteral(u"كبير (112%)"), 1.12},
                 {QStringLiteral("XL"), QStringLiteral(u"مكبّر (125%)"), 1.25}};
  for (const auto &preset : presets) {
    QPushButton *b = pill(preset.label, std::abs(scale - preset.scale) < 0.03, kNavy, [p, s = preset.scale] {
      if (p) p->updateFontScale(s);
    });
    b->setToolTip(preset.description);
    b->setObjectName(QStringLiteral("prepPreset_") + preset.label);
    items.append(b);
  }
  QPushButton *larger = pill(QStringLiteral("A+"), false, kNavy, [p] {
    if (p) p->updateFontScale(p->fontScale() + 0.05);
  });
  larger->setObjectName(QStringLiteral("prepScaleUp"));
  items.append(larger);
  return pillRow(items);
}

}  // namespace prep_controls
