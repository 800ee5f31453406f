#include "services_ui/app_banner_ad.h"

#include "moc_app_banner_ad.cpp"
