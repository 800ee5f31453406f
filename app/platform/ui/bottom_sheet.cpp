#include "platform/ui/bottom_sheet.h"

#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/modal_link.h"
#include "platform/ui/overlay_host.h"

void BottomSheet::open(QWidget *parent, QWidget *content, ModalOutcome *outcome) {
  QWidget *host = OverlayHost::of(parent);
  if (!host || !content) {
    delete content;
    outcome->dismiss();
    return;
  }
  auto *overlay = new BottomSheetOverlay(host, content);
  new ModalLink(overlay, outcome);
  overlay->slideIn();
}

void BottomSheet::setLeaveCheck(QWidget *content, LeaveCheck check) {
  BottomSheetOverlay::setLeaveCheck(content, std::move(check));
}

void BottomSheet::close(QWidget *from, std::any value) {
  ModalLink *link = ModalLink::find(from);
  if (!link) return;
  auto *overlay = qobject_cast<BottomSheetOverlay *>(link->parent());
  if (!overlay) return;
  if (link->outcome()) link->outcome()->resolve(std::move(value));
  overlay->slideOutAndDelete();
}
