/*
 * Finds the visible, closable window of a process over xcb and closes it by request or by force.
 * The constructor keeps a connection and its screen's root window, or leaves the object
 * unconnected. The search asks the server about the direct children of that root and tests pid,
 * close protocol and map state in turn. askToClose() and destroy() need a live connection; they
 * send and flush without waiting for the window to go.
 */
#include "x_windows.h"

#include <QList>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply) {
  // xcb allocates replies with malloc and leaves freeing to the caller; a null reply passes
  // through, as unique_ptr skips its deleter then.
  return ReplyPtr<Reply>(reply, &std::free);
}
}  // namespace

XWindows::XWindows(const QString &display) {
  int screenNumber = 0;
  xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
  if (xcb_connection_has_error(connection)) {
    // xcb_connect() returns an object even on failure, and it still has to be released;
    // connection_ stays null.
    xcb_disconnect(connection);
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) {
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  root_ = screens.data->root;
}

XWindows::~XWindows() {
  if (connection_) xcb_disconnect(connection_);
}

xcb_atom_t XWindows::atom(const char *name) {
  // The 0 has the server create an unknown name, so XCB_ATOM_NONE here means that the request
  // failed.
  const auto reply = owned(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray XWindows::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
  // The length counts 32-bit units, so 1024 reads at most 4096 bytes.
  const auto reply = owned(
      xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr));
  // A property that is not set comes back with type None, so it too ends as an empty array.
  if (!reply || reply->type != type) return {};
  return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
}

bool XWindows::isShown(xcb_window_t window) {
  const auto attributes =
      owned(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<xcb_window_t> XWindows::shownWindowOf(qint64 pid) {
  if (!connection_) return std::nullopt;
  const xcb_atom_t pidAtom = atom("_NET_WM_PID");
  const xcb_atom_t protocolsAtom = atom("WM_PROTOCOLS");
  const xcb_atom_t deleteAtom = atom("WM_DELETE_WINDOW");
  const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
  if (!tree) return std::nullopt;
  const xcb_window_t *children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const xcb_window_t window = children[i];
    const QByteArray owner = property(window, pidAtom, XCB_ATOM_CARDINAL);
    uint32_t ownerPid = 0;
    if (owner.size() != sizeof ownerPid) continue;
    std::memcpy(&ownerPid, owner.constData(), sizeof ownerPid);
    if (ownerPid != pid) continue;
    const QByteArray protocols = property(window, protocolsAtom, XCB_ATOM_ATOM);
    QList<xcb_atom_t> atoms(protocols.size() / qsizetype(sizeof(xcb_atom_t)));
    std::memcpy(atoms.data(), protocols.constData(), size_t(atoms.size()) * sizeof(xcb_atom_t));
    if (!atoms.contains(deleteAtom)) continue;
    if (isShown(window)) return window;
  }
  return std::nullopt;
}

void XWindows::askToClose(xcb_window_t window) {
  xcb_client_message_event_t message = {};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
  // xcb only queues a request; without the flush it could stay in the client's buffer.
  xcb_flush(connection_);
}

void XWindows::destroy(xcb_window_t window) {
  xcb_destroy_window(connection_, window);
  xcb_flush(connection_);
}
