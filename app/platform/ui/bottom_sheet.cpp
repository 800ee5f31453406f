#include "platform/ui/bottom_sheet.h"

#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/modal_link.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/snack_bar.h"

void BottomSheet::open(QWidget *parent, QWidget *content, ModalOutcome *outcome) {
  QWidget *host = OverlayHost::of(parent);
  if (!host || !content) {
    delete content;
    outcome->dismiss();
    return;
  }
  // A sheet covers the page as a new page would: a bar whose action belongs to the page under
  // it goes, rather than lying over the sheet's own rows.
  SnackBar::dismissBarWithAction();
  auto *overlay = new BottomSheetOverlay(host, content);
  new ModalLink(overlay, outcome);
  overlay->slideIn();
}

void BottomSheet::setLeaveCheck(QWidget *content, LeaveCheck check) {
  BottomSheetOverlay::setLeaveCheck(content, std::move(check));
}

void BottomSheet::setHeightShare(QWidget *content, double share) { BottomSheetOverlay::setHeightShare(content, share); }

void BottomSheet::close(QWidget *from, std::any value) {
  ModalLink *link = ModalLink::find(from);
  if (!link) return;
  auto *overlay = qobject_cast<BottomSheetOverlay *>(link->parent());
  if (!overlay) return;
  if (link->outcome()) link->outcome()->resolve(std::move(value));
  overlay->slideOutAndDelete();
}
