// One of the nine grades that ship a JSON question bank.
#pragma once
#include <QString>

struct BankGradeInfo {
  QString hubId;
  QString titleAr;  // also the Arabic grade name of merged units
  QString titleEn;  // also the curriculum title of merged units
  QString subtitleAr;
  QString assetPath;
  QString novelTitle;  // used in story item labels and fallback chapter titles
  QString stageAr;

  // The curriculum grade id the rest of the system uses for this bank.
  QString examEngineGradeId() const;
};
