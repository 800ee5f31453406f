// The test's own client of the X server: it finds a process's windows and closes them the ways
// a desktop does, as a window manager asks (WM_DELETE_WINDOW) or as a tool destroys one.
#pragma once
#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <optional>

class XWindows {
 public:
  explicit XWindows(const QString &display);
  ~XWindows();
  XWindows(const XWindows &) = delete;
  XWindows &operator=(const XWindows &) = delete;

  bool isConnected() const { return connection_ != nullptr; }

  // The process's top-level window that is shown and takes the window manager's close request.
  std::optional<xcb_window_t> shownWindowOf(qint64 pid);
  // What a window manager sends when the user clicks the window's close button.
  void askToClose(xcb_window_t window);
  // What a tool does that closes a window from outside (xdotool windowclose).
  void destroy(xcb_window_t window);

 private:
  xcb_atom_t atom(const char *name);
  QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
  bool isShown(xcb_window_t window);

  xcb_connection_t *connection_ = nullptr;
  xcb_window_t root_ = 0;
};
