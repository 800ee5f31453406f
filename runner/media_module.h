// Finding the media module (media/qt_media.h) where the program lies, on the first sound or voice.
#pragma once
#include <QString>

struct QtMedia;

// The module's factories from the module in `folder`; null, with a warning logged, when it is
// missing or broken (the app is then silent, as on a machine without sound). The module stays
// loaded for the rest of the run.
const QtMedia *loadQtMedia(const QString &folder);
