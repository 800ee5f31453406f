// What the preparation studio tests share: the shipped curriculum with a fresh root, a print
// and share service that records, and the unit data of one lesson.
#pragma once
#include <QRegularExpression>

#include "curriculum/assessment_book_service.h"
#include "curriculum/curriculum_map_service.h"
#include "screen_fixture.h"
#include "support/coro.h"
#include "worksheets/unit_revision_data_loader.h"

class PrepTest : public WorksheetScreenTest {
 protected:
  static UnitRevisionSheetModel sheetOf(const QString &grade, int unit) {
    return runTask(UnitRevisionDataLoader::loadUnitSheet(grade, QStringLiteral("Mr. Test"), unit));
  }
  static bool hasArabic(const QString &text) {
    static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    return text.contains(arabic);
  }
};
