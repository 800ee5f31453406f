// Precompiled for the app library: the heavy headers nearly every file pulls in.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtNetwork>
#include <nlohmann/json.hpp>
#include <QCoroTask>
