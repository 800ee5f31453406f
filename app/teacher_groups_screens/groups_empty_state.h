// What the groups page shows before the teacher has any group: what groups are for, four
// feature pills and the button that creates the first group.
#pragma once
#include <functional>

class QWidget;

namespace groups_empty_state {
QWidget *build(std::function<void()> onCreate, QWidget *parent);
}
