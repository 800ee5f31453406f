// Plain text on the system clipboard.
#pragma once
#include <QString>

class Clipboard {
 public:
  static void setText(const QString &text);
  static QString text();  // empty when the clipboard holds no text
};
