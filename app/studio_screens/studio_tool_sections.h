// The studio home's two tool sections: the ribbon of the four most used tools and the cards of
// the five categories (four in a grid, the fifth across the width) with pills for their first
// tools.
#pragma once
#include <QList>
#include <functional>

#include "studio/studio_tool_catalogue.h"

class QWidget;

namespace studio_sections {
using LaunchTool = std::function<void(const StudioToolItem &tool)>;
using OpenGroup = std::function<void(const StudioToolGroup &group)>;

QWidget *quickShortcutsRibbon(const QList<StudioToolItem> &topTools, const LaunchTool &launch, QWidget *parent);
// Two columns when the grid has at least 280 pixels, one below that.
QWidget *toolGroupsSection(const QList<StudioToolGroup> &groups, const LaunchTool &launch, const OpenGroup &open,
                           int width, QWidget *parent);
}  // namespace studio_sections
