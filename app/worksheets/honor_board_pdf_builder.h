// A class's honour board as an A4 portrait PDF in Arabic: a themed banner, three summary
// boxes, a podium of the first three entries and a ranked table of every entry, with a running
// header on later pages and a footer on every page.
#pragma once
#include <QByteArray>
#include <QCoroTask>

#include "worksheets/certificate_records.h"

class HonorBoardPdfBuilder {
 public:
  // Entries print in the order given; the builder does not sort them.
  static QCoro::Task<QByteArray> buildPdfBytes(HonorBoardConfig config);
};
