#include "platform/cloud/cloud_error.h"

CloudError::CloudError(const QString &service, const QString &code, const QString &message)
    : std::runtime_error(
          (QLatin1Char('[') + service + QLatin1Char('/') + code + QStringLiteral("] ") + message).toStdString()),
      service_(service),
      code_(code),
      message_(message) {}
