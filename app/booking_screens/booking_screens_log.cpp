#include "booking_screens/booking_screens_log.h"

Q_LOGGING_CATEGORY(lcBookingScreens, "tarnavelo.booking_screens", QtInfoMsg)
