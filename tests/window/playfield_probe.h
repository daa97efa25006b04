// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"

#include <QRect>

#include <algorithm>
#include <string_view>

namespace quellmark {

// The pictures a playfield draws, by their layout names: where each is and
// whether it shows, and a hand to show or hide one, which nothing in play
// does. For the window tests only.
class PlayfieldProbe {
public:
    explicit PlayfieldProbe(Playfield& playfield) : playfield_(playfield) {}

    QRect box(std::string_view name) const { return placed(name).box; }
    bool visible(std::string_view name) const { return placed(name).visible; }

    void setVisible(std::string_view name, bool visible) {
        Playfield::Placed& picture = placed(name);
        if (picture.visible != visible) {
            picture.visible = visible;
            playfield_.update(picture.box);
        }
    }

    // Its id among the playfield's pictures, to move it as the window does.
    Playfield::PictureId id(std::string_view name) const {
        return static_cast<Playfield::PictureId>(&placed(name) - playfield_.pictures_.data());
    }

private:
    // The picture must exist.
    Playfield::Placed& placed(std::string_view name) const {
        auto& pictures = playfield_.pictures_;
        return *std::find_if(
            pictures.begin(), pictures.end(),
            [name](const Playfield::Placed& placed) { return placed.name == name; });
    }

    Playfield& playfield_;
};

} // namespace quellmark
