// The inbox screen: filters, read and delete actions, and the way to the post or page an
// entry is about. Follows the inbox live while it is open.
#pragma once
#include <QWidget>

class QVBoxLayout;
class ChoiceChips;
struct InAppNotification;

class NotificationCenterPage : public QWidget {
  Q_OBJECT
 public:
  enum class Filter { all, unread, interactions };

  explicit NotificationCenterPage(QWidget *parent = nullptr);
  Filter filter() const { return filter_; }
  void setFilter(Filter filter);

 private:
  void rebuildList();
  QWidget *card(const InAppNotification &entry);
  void open(const InAppNotification &entry);

  bool signedIn_ = false;
  Filter filter_ = Filter::all;
  ChoiceChips *chips_ = nullptr;
  QVBoxLayout *list_ = nullptr;
};
