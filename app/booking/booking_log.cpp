/*
 * Defines the bookings' logging category, with debug messages off by default.
 */
#include "booking/booking_log.h"

Q_LOGGING_CATEGORY(lcBooking, "tarnavelo.booking", QtInfoMsg)
