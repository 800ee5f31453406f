#include "support/count_misfits.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

#include "platform/core/arabic_count.h"

namespace {

QString nounForms() {
  QStringList forms;
  for (const ArabicNoun *noun : arabic_nouns::all()) forms << noun->singular << noun->plural << noun->accusative;
  // The longest first, so that a longer form is not read as a shorter one it begins with.
  std::sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
  for (QString &form : forms) form = QRegularExpression::escape(form);
  return forms.join(QLatin1Char('|'));
}

// A noun ends where no Arabic letter follows it ("طالب" is not "طالبة").
const QString kNounEnd = QStringLiteral(u"(?![\u0621-\u064A\u0671-\u06D3])");

const ArabicNoun *nounOf(const QString &form) {
  for (const ArabicNoun *noun : arabic_nouns::all())
    if (noun->singular == form || noun->plural == form || noun->accusative == form) return noun;
  return nullptr;
}

}  // namespace

QStringList countMisfits(const QString &shownText) {
  static const QRegularExpression counted(QStringLiteral("(?<![\\d.,/:])(\\d+) (") + nounForms() + u')' + kNounEnd);
  QStringList misfits;
  for (const QRegularExpressionMatch &m : counted.globalMatch(shownText)) {
    const ArabicNoun *noun = nounOf(m.captured(2));
    if (noun && arabicCount(m.captured(1).toLongLong(), *noun) != m.captured(0)) misfits << m.captured(0);
  }
  return misfits;
}

QStringList countsSpeltBesideTheirNoun(const QString &sourceText) {
  static const QRegularExpression spelt(
      QStringLiteral(
          R"re((?:%\d|(?:QString::number|arg)\([^;"]*?\)\s*\+\s*(?:QStringLiteral\(|QString\()?u?")\s+(?:)re") +
      nounForms() + u')' + kNounEnd);
  QStringList found;
  for (const QRegularExpressionMatch &m : spelt.globalMatch(sourceText)) {
    const qsizetype line = sourceText.left(m.capturedStart()).count(QLatin1Char('\n')) + 1;
    found << QString::number(line) + QStringLiteral(": ") + m.captured(0).simplified();
  }
  return found;
}

QStringList shownTexts(const QWidget *root) {
  QStringList texts;
  QList<const QWidget *> widgets{root};
  for (const QWidget *w : root->findChildren<QWidget *>()) widgets << w;
  for (const QWidget *w : widgets) {
    if (!w->isVisible()) continue;
    if (auto *label = qobject_cast<const QLabel *>(w)) texts << label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) texts << button->text();
    if (auto *field = qobject_cast<const QLineEdit *>(w)) texts << field->placeholderText();
    texts << w->toolTip() << w->windowTitle();
  }
  texts.removeAll(QString());
  return texts;
}
