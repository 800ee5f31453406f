#include "platform/ui/modal_link.h"

#include "moc_modal_link.cpp"
