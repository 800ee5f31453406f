#include "platform/core/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/core/bidi_text.h"

void Clipboard::setText(const QString &text) {
  // What is pasted elsewhere reads as the app showed it.
  if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(bidi::withoutStrayControls(text));
}

QString Clipboard::text() {
  const QClipboard *clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text() : QString();
}
