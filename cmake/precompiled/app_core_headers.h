// The library and Qt headers nearly every area includes, widgets aside (app_headers.h adds
// them), compiled once for all areas instead of once per unity batch. Only outside headers belong here: an area's own headers stay behind its
// include root, so the areas' layering is still checked.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <QImage>
#include <QPainter>

#include <QCoroTask>

#include <nlohmann/json.hpp>
