#include "support/typing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

namespace typing {

void typeText(QWidget *target, const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

void pasteText(QWidget *target, const QString &text) {
  QGuiApplication::clipboard()->setText(text);
  const QKeyCombination paste = QKeySequence(QKeySequence::Paste)[0];
  QTest::keyClick(target, paste.key(), paste.keyboardModifiers());
}

}  // namespace typing
