// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "x_screen.h"

#include "bench_programs.h"

#include <QPointF>
#include <QRectF>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>

namespace quellmark::bench {

namespace {

// A window can vanish between two requests; such errors only mean "not now".
int ignoreError(Display*, XErrorEvent*) {
    // Xlib ignores the returned value. What matters is that the handler returns at all, since
    // Xlib's default one ends the process.
    return 0;
}

bool hasTitle(Display* display, Window window, const char* title) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    // The length is counted in 32-bit units, so up to 1024 bytes of the title are read.
    const int status = XGetWindowProperty(display, window, netWmName, 0, 256, False,
                                          AnyPropertyType, &type, &format, &count, &after, &value);
    // The property's bytes are compared by count, so a title that merely begins with the wanted
    // one does not match.
    const bool same = status == Success && value != nullptr && format == 8 &&
                      count == std::strlen(title) && std::memcmp(value, title, count) == 0;
    if (value != nullptr) {
        XFree(value);
    }
    return same;
}

bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    // IsViewable requires the window and all its ancestors to be mapped, so a window inside an
    // unmapped frame fails here.
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

} // namespace

XScreen::XScreen(const QString& display, double ratio) : ratio_(ratio) {
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    // The handler applies to the whole process, not just this connection. If the display could not
    // be opened, display_ is null and isOpen() is false; the other methods pass it to Xlib
    // unchecked, so callers have to ask first.
    XSetErrorHandler(ignoreError);
}

XScreen::~XScreen() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

std::optional<unsigned long> XScreen::findWindow(const char* title) {
    // Top-level windows sit one level down, inside the window manager's frames.
    Window root = 0;
    Window parent = 0;
    Window* frames = nullptr;
    unsigned int frameCount = 0;
    std::optional<unsigned long> found;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &frames, &frameCount) ==
        0) {
        return found;
    }
    // Only the children of the root's children are compared. The search stops at the first match,
    // but both lists are still freed on the way out, as XQueryTree hands them to the caller.
    for (unsigned int i = 0; i < frameCount && !found; ++i) {
        Window* clients = nullptr;
        unsigned int clientCount = 0;
        if (XQueryTree(display_, frames[i], &root, &parent, &clients, &clientCount) == 0) {
            // The frame went away after the root was listed; the others are still worth searching.
            continue;
        }
        for (unsigned int j = 0; j < clientCount && !found; ++j) {
            if (hasTitle(display_, clients[j], title) && isViewable(display_, clients[j])) {
                found = clients[j];
            }
        }
        if (clients != nullptr) {
            XFree(clients);
        }
    }
    if (frames != nullptr) {
        XFree(frames);
    }
    return found;
}

std::optional<QPoint> XScreen::clientOrigin(unsigned long window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    // The client area is taken to fill the bottom of the window, so any surplus height lies above
    // it: a window 20 device rows taller than the scaled client area gives the origin (0, 20). A
    // window that is too short gives nothing.
    const int clientHeight = toDevice({{0, 0}, kClientSize}).height();
    if (attributes.height < clientHeight) {
        return std::nullopt;
    }
    return QPoint(0, attributes.height - clientHeight);
}

// Every device pixel that shows part of the box.
QRect XScreen::toDevice(const QRect& clientRect) const {
    // Rounds outwards: at ratio 1.5 a box from x = 1 with width 3 spans 1.5 to 6, which becomes
    // columns 1 to 5.
    const QRectF device(QPointF(clientRect.topLeft()) * ratio_, QSizeF(clientRect.size()) * ratio_);
    return device.toAlignedRect();
}

std::optional<QImage> XScreen::grab(unsigned long window, const QRect& clientRect) {
    const std::optional<QPoint> origin = clientOrigin(window);
    if (!origin) {
        return std::nullopt;
    }
    // The scaling comes first, as the origin is already in device pixels.
    const QRect rect = toDevice(clientRect).translated(*origin);
    XImage* image =
        XGetImage(display_, window, rect.x(), rect.y(), static_cast<unsigned int>(rect.width()),
                  static_cast<unsigned int>(rect.height()), AllPlanes, ZPixmap);
    // The window can vanish or be unmapped after clientOrigin() looked at it; the request then
    // fails and yields null.
    if (image == nullptr) {
        return std::nullopt;
    }
    QImage pixels(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            // XGetPixel deals with the image's byte order and row layout. The low 24 bits are
            // taken as red, green and blue, eight bits each.
            pixels.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y) & 0xffffff));
        }
    }
    XDestroyImage(image);
    return pixels;
}

void XScreen::click(unsigned long window, QPoint clientPoint) {
    const std::optional<QPoint> origin = clientOrigin(window);
    if (!origin) {
        return;
    }
    const QPoint at = (QPointF(clientPoint) * ratio_).toPoint() + *origin;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    // XTest moves the pointer in root coordinates, so the point inside the window has to be
    // translated first.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), at.x(), at.y(), &rootX,
                          &rootY, &child);
    // The button events carry no position and act where the pointer is, so the motion has to go
    // first.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
}

void XScreen::pressReturn() {
    // XTest takes key codes, which depend on the server's keyboard mapping, so the code is looked
    // up on each call.
    const KeyCode key = XKeysymToKeycode(display_, XK_Return);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    XSync(display_, False);
}

void XScreen::minimise(unsigned long window) {
    XIconifyWindow(display_, window, DefaultScreen(display_));
    // XSync waits for the X server, not for the window manager, so the window may still be
    // viewable on return.
    XSync(display_, False);
}

void XScreen::restore(unsigned long window) {
    // Mapping an iconified window is how a client asks for its normal state again; the window
    // manager carries it out, possibly after this returns.
    XMapRaised(display_, window);
    XSync(display_, False);
}

} // namespace quellmark::bench
