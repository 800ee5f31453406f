#include "platform/ui/text_excerpt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/text_limits.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/wrapping_label.h"

TextExcerpt::TextExcerpt(const QString &text, QWidget *parent, qsizetype chars, int lines)
    : QWidget(parent), text_(text), chars_(std::max<qsizetype>(1, chars)), lines_(std::max(1, lines)) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  label_ = new WrappingLabel({}, this);
  label_->setObjectName(QStringLiteral("excerptText"));
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
  column->addWidget(label_);
  refresh();
}

void TextExcerpt::makeButtons() {
  // Most texts show whole: their excerpt has no buttons, and a feed of cards builds, styles
  // and lays out none.
  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  more_ = new QPushButton(QStringLiteral(u"عرض المزيد"), this);
  more_->setObjectName(QStringLiteral("excerptMore"));
  less_ = new QPushButton(QStringLiteral(u"عرض أقل"), this);
  less_->setObjectName(QStringLiteral("excerptLess"));
  for (QPushButton *button : {more_, less_}) {
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    AppTheme::follow(button, [button] {
      button->setStyleSheet(
          QStringLiteral("QPushButton { color: %1; font-weight: 700; border: none; padding: 2px 4px; }")
              .arg(styleSheetColor(AppTheme::current().primary)));
    });
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
  connect(more_, &QPushButton::clicked, this, &TextExcerpt::showMore);
  connect(less_, &QPushButton::clicked, this, &TextExcerpt::showLess);
}

bool TextExcerpt::isWhole() const { return text_limits::excerpt(text_, chars_ * parts_, lines_ * parts_) == text_; }

void TextExcerpt::showMore() {
  if (isWhole()) return;
  ++parts_;
  refresh();
}

void TextExcerpt::showLess() {
  parts_ = 1;
  refresh();
}

void TextExcerpt::refresh() {
  const QString shown = text_limits::excerpt(text_, chars_ * parts_, lines_ * parts_);
  label_->setText(shown);
  const bool whole = shown == text_;
  if (whole && parts_ == 1 && !more_) return;
  if (!more_) makeButtons();
  more_->setVisible(!whole);
  less_->setVisible(parts_ > 1);
}

#include "moc_text_excerpt.cpp"
