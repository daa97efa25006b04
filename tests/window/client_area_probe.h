// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "client_area.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <string_view>
#include <utility>

namespace quellmark {

// The pictures a client area draws, by their layout names: where each is and
// whether it shows, and a hand to show or hide one, which nothing in play
// does. For the window tests only.
class ClientAreaProbe {
public:
    explicit ClientAreaProbe(ClientArea& clientArea) : clientArea_(clientArea) {}

    QRect box(std::string_view name) const { return placed(name).box; }
    bool visible(std::string_view name) const { return placed(name).visible; }

    void setVisible(std::string_view name, bool visible) {
        ClientArea::Placed& picture = placed(name);
        if (picture.visible != visible) {
            picture.visible = visible;
            clientArea_.update(picture.box);
        }
    }

    // Paints the picture, and the background, from other pixels of their
    // own sizes from the next paint on: a test's way to tell by colour which
    // of them a paint puts on a device pixel.
    void setPixels(std::string_view name, const QImage& pixels) {
        placed(name).picture = ScaledPicture(pixels);
        clientArea_.update(placed(name).box);
    }
    void setBackgroundPixels(const QImage& pixels) {
        clientArea_.background_ = pixels.convertToFormat(QImage::Format_RGB32);
        clientArea_.deviceBackground_ = clientArea_.grid_.placed(clientArea_.background_);
        clientArea_.update();
    }

    // Hears what assistive technology is told of the pictures' moves and
    // places, where the offscreen platform has no accessibility of its own.
    void listenToNotices(PictureNotices::Listener listener) {
        clientArea_.notices_.setListener(std::move(listener));
    }

    // Its id among the client area's pictures, to move it as the window does.
    ClientArea::PictureId id(std::string_view name) const {
        return static_cast<ClientArea::PictureId>(&placed(name) - clientArea_.pictures_.data());
    }

private:
    // The picture must exist.
    ClientArea::Placed& placed(std::string_view name) const {
        auto& pictures = clientArea_.pictures_;
        return *std::find_if(
            pictures.begin(), pictures.end(),
            [name](const ClientArea::Placed& placed) { return placed.name == name; });
    }

    ClientArea& clientArea_;
};

} // namespace quellmark
