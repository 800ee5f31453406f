// The listen button of the passage, dialogue and writing cards: "listen" with headphones in the
// card's colour, or "stop" in red while its own item is being read; a tap reads or stops.
#pragma once
#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

namespace exam_editors {

QPushButton *listenButton(const QString &label, const QColor &accent, const QString &id, const QString &text,
                          bool isDark, QWidget *parent);

}  // namespace exam_editors
