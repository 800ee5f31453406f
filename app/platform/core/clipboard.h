// Plain text on the system clipboard, without the direction controls and hidden characters that
// would make it read otherwise where it is pasted (bidi::withoutStrayControls).
#pragma once
#include <QString>

class Clipboard {
 public:
  static void setText(const QString &text);
  static QString text();  // empty when the clipboard holds no text
};
