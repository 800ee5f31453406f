#include "exam_editors/listen_button.h"

#include <QPushButton>

#include "exam_editors/editor_palette.h"
#include "exam_editors/editor_read_aloud.h"
#include "exam_editors/section_card.h"

namespace exam_editors {

QPushButton *listenButton(const QString &label, const QColor &accent, const QString &id, const QString &text,
                          bool isDark, QWidget *parent) {
  QPushButton *button = miniActionButton(
      accent, QStringLiteral("headphones"), label, [id, text] { EditorReadAloud::play(id, text); }, parent);
  button->setObjectName(QStringLiteral("listenButton"));
  const QColor stop = editorPalette(isDark).stop;
  auto restyle = [button, label, accent, stop, id] {
    const bool reading = EditorReadAloud::isPlaying().value() && EditorReadAloud::currentId().value() == id;
    button->setText(reading ? QStringLiteral(u"إيقاف") : label);
    restyleMiniButton(button, reading ? stop : accent, reading ? QStringLiteral("stop") : QStringLiteral("headphones"));
  };
  restyle();
  EditorReadAloud::isPlaying().listen(button, restyle);
  EditorReadAloud::currentId().listen(button, restyle);
  return button;
}

}  // namespace exam_editors
