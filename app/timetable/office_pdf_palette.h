// The ink the office's printed pages share, so the timetable and the fee statement read as one
// set of papers.
#pragma once

#include <QColor>

namespace office_pdf {
inline const QColor kNavy(0x0B2C59);
}  // namespace office_pdf
