// What the user hears after "حذف من جهازي": the success line, or why the file itself stayed.
#pragma once
#include <QString>

#include "library/downloads_service.h"

void showRemovalOutcome(DownloadsService::Removal removal, const QString &removedText);
