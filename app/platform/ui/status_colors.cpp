#include "platform/ui/status_colors.h"

#include "platform/core/brand_colors.h"

namespace {
StatusRole role(QRgb accent, QRgb lightContainer, QRgb darkContainer, QRgb lightText, QRgb darkText, bool dark) {
  return {QColor(accent), QColor(dark ? darkContainer : lightContainer), QColor(dark ? darkText : lightText)};
}
}  // namespace

StatusColors statusColors(bool dark) {
  StatusColors c;
  c.success = role(BrandColors::success, 0xFFDCFCE7, 0xFF14532D, 0xFF14532D, 0xFFBBF7D0, dark);
  c.warning = role(0xFFD97706, 0xFFFEF3C7, 0xFF452A12, 0xFF78350F, 0xFFFDE68A, dark);
  c.error = role(0xFFDC2626, 0xFFFEE2E2, 0xFF4C1D1D, 0xFF7F1D1D, 0xFFFECACA, dark);
  c.info = role(0xFF2563EB, 0xFFDBEAFE, 0xFF1E3A5F, 0xFF1E3A8A, 0xFFBFDBFE, dark);
  c.teal = role(0xFF0F766E, 0xFFCCFBF1, 0xFF134E4A, 0xFF134E4A, 0xFF99F6E4, dark);
  return c;
}
