#include "platform/ui/rating_star.h"

#include <QAbstractButton>

#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"

void setRatingStar(QAbstractButton *star, bool counted, int pixels) {
  star->setText(counted ? QStringLiteral(u"★") : QStringLiteral(u"☆"));
  QFont font = star->font();
  font.setPixelSize(pixels);
  star->setFont(font);
  applyAccentLook(star, QColor(ThemeAccents::gold), AccentLook::text, {}, 8, AccentPadding::none);
}
