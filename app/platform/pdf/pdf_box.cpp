#include "platform/pdf/pdf_box.h"

#include <algorithm>

namespace pdf {

qreal alignOffset(Align align, qreal free) {
  free = std::max<qreal>(0, free);
  switch (align) {
    case Align::center:
      return free / 2;
    case Align::end:
      return free;
    case Align::start:
    case Align::stretch:
      return 0;
  }
  return 0;
}

}  // namespace pdf
