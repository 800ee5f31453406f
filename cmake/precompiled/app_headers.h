// The core headers (app_core_headers.h) and the widget headers every area with widgets
// includes, compiled once for all areas instead of once per unity batch. Only outside headers belong here: an area's own headers stay behind its
// include root, so the areas' layering is still checked.
#pragma once

#include "app_core_headers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
