/*
 * Defines the cloud log category; debug messages are off by default.
 */
#include "platform/cloud/cloud_log.h"

Q_LOGGING_CATEGORY(lcPlatformCloud, "tarnavelo.platform.cloud", QtInfoMsg)
