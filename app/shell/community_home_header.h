// The top of the community tab: its title on the brand colour and the notification bell. The
// feed below it comes with its own screen; until then the tab shows its title.
#pragma once
#include <QWidget>

class CommunityHomeTab : public QWidget {
  Q_OBJECT
 public:
  explicit CommunityHomeTab(const QString &title, QWidget *parent = nullptr);
};
