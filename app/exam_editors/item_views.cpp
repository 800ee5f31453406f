#include "exam_editors/item_views.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_document/exam_paper_text_lines.h"
#include "exam_editors/editor_palette.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/text_role.h"

namespace exam_editors {

QLabel *englishText(const QString &text, QWidget *parent, TextRole role, const QColor &color) {
  QLabel *label = textLabel(text, role, parent, true);
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (color.isValid()) setAccentText(label, color);
  return label;
}

QLabel *numberBadge(int number, const QColor &accent, QWidget *parent, bool filled) {
  auto *badge = new IconBadge(22, parent);
  badge->setAccent(accent, filled ? IconBadge::Fill::filled : IconBadge::Fill::tinted, 0.15);
  badge->setMark(QString::number(number), 11, true);
  return badge;
}

QFrame *itemBox(const QColor &fill, const QColor &border, QWidget *parent, QVBoxLayout **column) {
  // The editor is built again in the other mode after a switch, so its colours may stay fixed.
  auto *box = new CardFrame(parent, 8);
  box->setObjectName(QStringLiteral("itemBox"));
  box->setFill(CardFrame::fixed(fill));
  box->setBorder(CardFrame::fixed(border));
  auto *inner = new QVBoxLayout(box);
  inner->setContentsMargins(10, 8, 10, 8);
  inner->setSpacing(6);
  if (column) *column = inner;
  return box;
}

QWidget *optionChips(const QStringList &options, const QList<int> &marked, const MarkColors &mark,
                     const std::function<void(int)> &onTap, QWidget *parent) {
  auto *holder = new QWidget(parent);
  holder->setLayoutDirection(Qt::LeftToRight);
  auto *flow = new FlowLayout(holder, 6, 4);
  // A right option in its mark's colour, the others plain; tappable options are buttons.
  for (int k = 0; k < options.size(); ++k) {
    const bool right = marked.contains(k);
    const QString text = QString(QChar(u'a' + k)) + QStringLiteral(") ") + options.at(k);
    QWidget *chip = nullptr;
    if (onTap) {
      auto *button = new QPushButton(text, holder);
      button->setCursor(Qt::PointingHandCursor);
      applyAccentLook(button, mark.border, right ? AccentLook::tinted : AccentLook::neutral, {}, 12,
                      AccentPadding::mini);
      QObject::connect(button, &QPushButton::clicked, button, [onTap, k] { onTap(k); });
      chip = button;
    } else if (right) {
      auto *label = new StatusChip(text, mark.border, holder, 13);
      // In the mark's text colour, made to read on its container: the chip lies on the item's
      // box, lighter than the surface in the dark mode.
      label->setTint(0.15, [ink = mark.text](const ThemeColors &) { return ink; });
      chip = label;
    } else {
      chip = new StatusChip(
          text, [](const ThemeColors &c) { return c.onSurfaceVariant; }, holder, 13);
    }
    chip->setObjectName(right ? QStringLiteral("rightOptionChip") : QStringLiteral("optionChip"));
    flow->addWidget(chip);
  }
  return holder;
}

QStringList optionTexts(const Json &item) { return paper_text::textsOf(item, "options"); }

}  // namespace exam_editors
