// The small page the browser shows once it has handed the sign-in result back to the app.
#pragma once
#include <QByteArray>
#include <QString>

// Title and message are inserted as given; callers escape text that came from outside.
QByteArray renderSignInResultPage(const QString &message, bool success, const QString &title);
