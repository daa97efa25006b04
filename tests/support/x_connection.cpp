// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "x_connection.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace quellmark::testing {

namespace {
// Enough for any list of windows a test session holds.
constexpr std::uint32_t kLongestPropertyWords = 4096;
constexpr std::uint16_t kWindowSide = 16;
// Bits per element: with 8, the length passed along with a title counts bytes.
constexpr std::uint8_t kTextFormat = 8;

// xcb hands each reply over as malloc'ed memory that the caller owns, so it must go to free() and
// not to delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;
} // namespace

// Null only when open() was never called: a failed attempt also leaves an object that has to be
// released here.
XConnection::~XConnection() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

// May be called again: the earlier connection is closed first, and windows made through it go with
// it. root_ is set only on success, so the other methods need an open() that returned true.
bool XConnection::open(const QByteArray& display, QString& failure) {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
    int screenNumber = 0;
    connection_ = xcb_connect(display.constData(), &screenNumber);
    // xcb_connect() reports failure through an error state on the object it returns, not through
    // null.
    if (const int error = xcb_connection_has_error(connection_); error != 0) {
        failure = QStringLiteral("cannot connect to the X display %1 (xcb error %2)")
                      .arg(QString::fromLocal8Bit(display))
                      .arg(error);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Screens can only be reached by stepping. With two screens and display ":5.1", screenNumber
    // is 1, so one step leaves rem at 1 and data on the second screen. With a single screen the
    // same step brings rem to 0, which is refused below.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        failure = QStringLiteral("the X display %1 has no screen %2")
                      .arg(QString::fromLocal8Bit(display))
                      .arg(screenNumber);
        return false;
    }
    root_ = screens.data->root;
    return true;
}

std::uint32_t XConnection::resourceIdMask() const {
    return xcb_get_setup(connection_)->resource_id_mask;
}

// Returns an unmapped window that the caller has to destroy. The id is picked on the client side,
// so it is known before the server has seen the request. Nothing is flushed here; map() or a call
// that waits for a reply sends it.
xcb_window_t XConnection::createWindow(const char* title) const {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, kWindowSide,
                      kWindowSide, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, kTextFormat,
                        static_cast<std::uint32_t>(std::strlen(title)), title);
    return window;
}

void XConnection::map(xcb_window_t window) const {
    xcb_map_window(connection_, window);
    // Without the flush the request could stay in xcb's output buffer while the caller waits for
    // the window to appear.
    xcb_flush(connection_);
}

// Asks for one or two states in a single message; an empty or longer list returns false with
// nothing sent. True means the X server took the event, not that the window manager acted on it,
// so callers have to watch the window's properties for the effect.
bool XConnection::requestStates(xcb_window_t window, const QList<xcb_atom_t>& states) const {
    constexpr std::uint32_t kAdd = 1;
    constexpr std::uint32_t kFromAPager = 2;
    constexpr qsizetype kMostStates = 2;
    constexpr std::uint8_t kWordFormat = 32;
    if (states.isEmpty() || states.size() > kMostStates) {
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = kWordFormat;
    message.window = window;
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = kAdd;
    message.data.data32[1] = states.value(0, XCB_ATOM_NONE);
    // With a single state in the list, value() falls back to XCB_ATOM_NONE, which marks the second
    // slot as unused.
    message.data.data32[2] = states.value(1, XCB_ATOM_NONE);
    message.data.data32[3] = kFromAPager;
    // To the root window, where the window manager takes such requests.
    const xcb_void_cookie_t sent = xcb_send_event_checked(connection_, 0, root_,
                                                          XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                                              XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                                          reinterpret_cast<const char*>(&message));
    // Waits for the server's answer to the checked request; a null pointer means that no error
    // came back.
    const ReplyPointer<xcb_generic_error_t> error(xcb_request_check(connection_, sent));
    return !error;
}

// Costs a round trip on each call, as nothing is cached. The 0 passed as only_if_exists makes the
// server create an unknown name, so XCB_ATOM_NONE comes back only when the request itself failed.
xcb_atom_t XConnection::atom(const char* name) const {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    return reply->atom;
}

// Gives nothing for a failed request, a property that is not set, or one not made of 32-bit items,
// such as the 8-bit title from createWindow(). A property that is set but empty gives an empty
// list, so presence and content can be told apart.
std::optional<QList<std::uint32_t>> XConnection::property(xcb_window_t window,
                                                          xcb_atom_t name) const {
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         kLongestPropertyWords),
        nullptr));
    constexpr int kWordBits = 32;
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != kWordBits) {
        return std::nullopt;
    }
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 words.
    const int count =
        xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(std::uint32_t));
    // Copies the words, since the reply that holds them is freed on return.
    return QList<std::uint32_t>(words, words + count);
}

} // namespace quellmark::testing
