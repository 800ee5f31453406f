#include "platform/core/observable_notifier.h"

#include "moc_observable_notifier.cpp"
