#include "platform/ui/parted_list_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "platform/ui/parted_list_view.h"

// Reaches what the interfaces need of the view, which keeps it out of its public face.
class PartedListAccess {
 public:
  static int rowCount(const PartedListView *view) { return view->model() ? view->model()->rowCount() : 0; }
  static QList<int> parts(const PartedListView *view, int row) { return view->pressableParts(row); }
  static QString rowName(const PartedListView *view, int row) { return view->rowAccessibleName(row); }
  static QString partName(const PartedListView *view, int row, int part) { return view->partAccessibleName(row, part); }
  static QRect rowRect(const PartedListView *view, int row) { return view->visualRect(view->model()->index(row, 0)); }
  static void press(PartedListView *view, int row, int part) { view->pressPart(row, part); }
  static void focus(PartedListView *view, int row, int part) { view->focusPart(row, part); }
};

namespace {

// Set on a view once a reader has asked for its interface: only then are there rows to let go.
constexpr const char *kMadeProperty = "tarnaveloAccessibleList";

QRect onScreen(const PartedListView *view, const QRect &inViewport) {
  if (inViewport.isEmpty()) return {};
  return QRect(view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

class ListAccessible;

// A row's part: a button a reader names, finds and presses.
class PartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PartAccessible(ListAccessible *list, PartedListView *view, int row, int part)
      : list_(list), view_(view), row_(row), part_(part) {}

  bool isValid() const override {
    return view_ && row_ < PartedListAccess::rowCount(view_) && PartedListAccess::parts(view_, row_).contains(part_);
  }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override;
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return PartedListAccess::partName(view_, row_, part_);
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override { return view_ ? onScreen(view_, view_->partRectOf(row_, part_)) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.focused = view_->hasFocus() && view_->keyboardRow() == row_ && view_->keyboardPart() == part_;
    s.invisible = rect().isEmpty();
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString &name) override {
    if (!isValid()) return;
    if (name == pressAction()) PartedListAccess::press(view_, row_, part_);
    if (name == setFocusAction()) PartedListAccess::focus(view_, row_, part_);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

  int row() const { return row_; }

 private:
  ListAccessible *list_;
  QPointer<PartedListView> view_;
  int row_;
  int part_;
};

// A row: the card, named by what it shows, holding its parts.
class RowAccessible final : public QAccessibleInterface {
 public:
  RowAccessible(ListAccessible *list, PartedListView *view, int row) : list_(list), view_(view), row_(row) {}

  bool isValid() const override { return view_ && row_ < PartedListAccess::rowCount(view_); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override;
  QAccessibleInterface *child(int index) const override;
  int childCount() const override { return isValid() ? int(PartedListAccess::parts(view_, row_).size()) : 0; }
  int indexOfChild(const QAccessibleInterface *child) const override;
  QAccessibleInterface *childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface *part = child(i); part && part->rect().contains(x, y)) return part;
    return nullptr;
  }
  QAccessibleInterface *focusChild() const override;
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? PartedListAccess::rowName(view_, row_) : QString();
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override { return isValid() ? onScreen(view_, PartedListAccess::rowRect(view_, row_)) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = !isValid();
    s.invisible = rect().isEmpty();
    return s;
  }

 private:
  ListAccessible *list_;
  QPointer<PartedListView> view_;
  int row_;
};

// The list: its rows as children (Qt's list interface would give only their texts).
class ListAccessible final : public QAccessibleWidget {
 public:
  explicit ListAccessible(PartedListView *view) : QAccessibleWidget(view, QAccessible::List), view_(view) {
    view->setProperty(kMadeProperty, true);
  }
  ~ListAccessible() override { forget(); }

  int childCount() const override { return view_ ? PartedListAccess::rowCount(view_) : 0; }
  QAccessibleInterface *child(int index) const override {
    if (!view_ || index < 0 || index >= childCount()) return nullptr;
    return held(key(index, -1), [&] { return new RowAccessible(const_cast<ListAccessible *>(this), view_, index); });
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (auto it = ids_.cbegin(); it != ids_.cend(); ++it)
      if (QAccessible::accessibleInterface(*it) == child && partOf(it.key()) < 0) return rowOf(it.key());
    return -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    if (!view_) return nullptr;
    const QPoint inViewport = view_->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view_->indexAt(inViewport);
    return index.isValid() ? child(index.row()) : nullptr;
  }
  QAccessibleInterface *focusChild() const override {
    if (!view_ || !view_->hasFocus() || !view_->keyboardPart()) return nullptr;
    return partInterface(view_->keyboardRow(), *view_->keyboardPart());
  }

  QAccessibleInterface *partInterface(int row, int part) const {
    if (!view_ || row < 0 || row >= childCount()) return nullptr;
    return held(key(row, part),
                [&] { return new PartAccessible(const_cast<ListAccessible *>(this), view_, row, part); });
  }
  int indexOfPart(int row, const QAccessibleInterface *part) const {
    const QList<int> parts = view_ ? PartedListAccess::parts(view_, row) : QList<int>();
    for (int i = 0; i < parts.size(); ++i)
      if (ids_.contains(key(row, parts[i])) && QAccessible::accessibleInterface(ids_.value(key(row, parts[i]))) == part)
        return i;
    return -1;
  }

  // The rows changed: every row and part interface made so far is let go.
  void forget() {
    for (const QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
    ids_.clear();
  }

 private:
  static quint64 key(int row, int part) { return (quint64(quint32(row)) << 32) | quint32(part + 1); }
  static int rowOf(quint64 key) { return int(key >> 32); }
  static int partOf(quint64 key) { return int(quint32(key)) - 1; }

  template <typename Make>
  QAccessibleInterface *held(quint64 k, Make make) const {
    if (const auto it = ids_.constFind(k); it != ids_.cend()) return QAccessible::accessibleInterface(*it);
    QAccessibleInterface *made = make();
    ids_.insert(k, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  QPointer<PartedListView> view_;
  mutable QHash<quint64, QAccessible::Id> ids_;
};

ListAccessible *listOf(PartedListView *view) {
  if (!view || !view->property(kMadeProperty).toBool()) return nullptr;
  return dynamic_cast<ListAccessible *>(QAccessible::queryAccessibleInterface(view));
}

QAccessibleInterface *PartAccessible::parent() const { return isValid() ? list_->child(row_) : nullptr; }

QAccessibleInterface *RowAccessible::parent() const { return list_; }

QAccessibleInterface *RowAccessible::child(int index) const {
  if (!isValid()) return nullptr;
  const QList<int> parts = PartedListAccess::parts(view_, row_);
  return index >= 0 && index < parts.size() ? list_->partInterface(row_, parts[index]) : nullptr;
}

int RowAccessible::indexOfChild(const QAccessibleInterface *child) const { return list_->indexOfPart(row_, child); }

QAccessibleInterface *RowAccessible::focusChild() const {
  if (!isValid() || view_->keyboardRow() != row_ || !view_->keyboardPart()) return nullptr;
  return list_->partInterface(row_, *view_->keyboardPart());
}

QAccessibleInterface *makeInterface(const QString &, QObject *object) {
  if (auto *view = qobject_cast<PartedListView *>(object)) return new ListAccessible(view);
  return nullptr;
}

}  // namespace

namespace parted_list_accessible {

void install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(makeInterface);
}

void rowsChanged(PartedListView *view) {
  ListAccessible *list = listOf(view);
  if (!list) return;
  list->forget();
  QAccessibleEvent event(view, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

void keyboardMoved(PartedListView *view) {
  if (!view->hasFocus() || !view->keyboardPart()) return;
  ListAccessible *list = listOf(view);
  if (!list) return;
  if (QAccessibleInterface *part = list->partInterface(view->keyboardRow(), *view->keyboardPart())) {
    QAccessibleEvent event(part, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace parted_list_accessible
