// The Arabic-script test every PDF builder uses to choose a text run's direction and font.
#pragma once
#include <QStringView>

namespace pdf {

// True when any UTF-16 unit lies in U+0600-06FF, U+0750-077F, U+08A0-08FF, U+FB50-FDFF or
// U+FE70-FEFF (the last one includes the byte-order mark U+FEFF).
bool containsArabicScript(QStringView text);

}  // namespace pdf
