#include "exam_editors/item_views.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_document/exam_paper_text_lines.h"
#include "exam_editors/editor_palette.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/text_role.h"

namespace exam_editors {

QLabel *englishText(const QString &text, QWidget *parent, int pixels, bool bold, const QColor &color) {
  auto *label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = label->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  label->setFont(font);
  if (color.isValid()) setLabelColor(label, CardFrame::fixed(color));
  return label;
}

QLabel *numberBadge(int number, const QColor &accent, QWidget *parent, bool filled) {
  auto *badge = new QLabel(QString::number(number), parent);
  badge->setAlignment(Qt::AlignCenter);
  badge->setFixedSize(22, 22);
  QFont font = badge->font();
  font.setPixelSize(11);
  font.setBold(true);
  badge->setFont(font);
  badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 11px; }")
                           .arg(styleSheetColor(filled ? accent : withAlpha(accent, 0.15)), styleSheetColor(filled ? AppTheme::current().onBrand : accent)));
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

QWidget *optionChips(const QStringList &options, const QList<int> &marked, const MarkColors &mark, bool isDark,
                     const std::function<void(int)> &onTap, QWidget *parent) {
  auto *holder = new QWidget(parent);
  holder->setLayoutDirection(Qt::LeftToRight);
  auto *flow = new FlowLayout(holder, 6, 4);
  const ThemeColors theme = AppTheme::colors(isDark);
  for (int k = 0; k < options.size(); ++k) {
    const bool right = marked.contains(k);
    const QString text = QString(QChar(u'a' + k)) + QStringLiteral(") ") + options.at(k);
    const QString sheet = QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; border-radius: 12px; "
                                         "padding: 3px 10px; font-weight: %5; }")
                              .arg(onTap ? QStringLiteral("QPushButton") : QStringLiteral("QLabel"),
                                   styleSheetColor(right ? mark.fill : theme.surface), styleSheetColor(right ? mark.text : theme.onSurface),
                                   styleSheetColor(right ? mark.border : theme.outlineVariant), right ? QStringLiteral("700") : QStringLiteral("400"));
    QWidget *chip = nullptr;
    if (onTap) {
      auto *button = new QPushButton(text, holder);
      button->setCursor(Qt::PointingHandCursor);
      QObject::connect(button, &QPushButton::clicked, button, [onTap, k] { onTap(k); });
      chip = button;
    } else {
      auto *label = new QLabel(text, holder);
      label->setTextFormat(Qt::PlainText);
      chip = label;
    }
    chip->setObjectName(right ? QStringLiteral("rightOptionChip") : QStringLiteral("optionChip"));
    chip->setStyleSheet(sheet);
    flow->addWidget(chip);
  }
  return holder;
}

QStringList optionTexts(const Json &item) { return paper_text::textsOf(item, "options"); }

}  // namespace exam_editors
