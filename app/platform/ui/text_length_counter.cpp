#include "platform/ui/text_length_counter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/core/number_forms.h"
#include "platform/core/text_limits.h"
#include "platform/ui/app_theme.h"

TextLengthCounter::TextLengthCounter(QTextEdit *field, qsizetype most, QWidget *parent) : QLabel(parent), most_(most) {
  setObjectName(QStringLiteral("textLengthCounter"));
  connect(field, &QTextEdit::textChanged, this, [this, field] { count(field->toPlainText()); });
  AppTheme::follow(this, [this] { restyle(); });
  count(field->toPlainText());
}

TextLengthCounter::TextLengthCounter(QPlainTextEdit *field, qsizetype most, QWidget *parent)
    : QLabel(parent), most_(most) {
  setObjectName(QStringLiteral("textLengthCounter"));
  connect(field, &QPlainTextEdit::textChanged, this, [this, field] { count(field->toPlainText()); });
  AppTheme::follow(this, [this] { restyle(); });
  count(field->toPlainText());
}

TextLengthCounter::TextLengthCounter(QLineEdit *field, qsizetype most, QWidget *parent) : QLabel(parent), most_(most) {
  setObjectName(QStringLiteral("textLengthCounter"));
  connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { count(text); });
  AppTheme::follow(this, [this] { restyle(); });
  count(field->text());
}

void TextLengthCounter::count(const QString &text) {
  const qsizetype length = text_limits::length(text);
  const bool over = length > most_;
  setText(number_forms::fraction(length, most_));
  if (over != over_) {
    over_ = over;
    restyle();
  }
}

void TextLengthCounter::restyle() {
  const ThemeColors colors = AppTheme::current();
  setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }")
                    .arg(styleSheetColor(over_ ? colors.danger : colors.caption)));
}

#include "moc_text_length_counter.cpp"
