// The studio's quick search over its tools: a tall sheet with a field and the matching tools;
// a tapped row closes the sheet and is given back, for the home to count and open it.
#pragma once
#include <QCoroTask>
#include <QList>
#include <optional>

#include "studio/studio_tool_catalogue.h"

class QWidget;

namespace studio_search_sheet {
QCoro::Task<std::optional<StudioToolItem>> show(QWidget *host, QList<StudioToolItem> tools);
// The sheet's content alone, for a test that types into it.
QWidget *content(const QList<StudioToolItem> &tools, QWidget *host);
}  // namespace studio_search_sheet
