// One linked child in the parent hub: the teacher's figures for the child, or, when the
// portal could not be read, why, with a way to unlink.
#pragma once
#include <QWidget>
#include <functional>

#include "platform/ui/card_frame.h"
#include "students/linked_child.h"

class QPushButton;

struct ChildPortalCardActions {
  std::function<void()> remove;
  std::function<void()> whatsapp;
  std::function<void()> report;
  std::function<void()> openAcademy;
};

class ChildPortalCard : public CardFrame {
  Q_OBJECT
 public:
  ChildPortalCard(const ChildPortalSnapshot &snapshot, ChildPortalCardActions actions, QWidget *parent = nullptr);
  void setReportEnabled(bool enabled);

 private:
  void buildError(const ChildPortalSnapshot &snapshot);
  void buildPortal(const ChildPortalSnapshot &snapshot);

  ChildPortalCardActions actions_;
  QPushButton *report_ = nullptr;
};
