// The log category of the booking screens area, "tarnavelo.booking_screens": failures at warning level, traces at debug
// level (off unless QT_LOGGING_RULES="tarnavelo.booking_screens.debug=true" turns them on). See docs/logging.md.
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBookingScreens)
