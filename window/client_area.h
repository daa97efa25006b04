// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "device_grid.h"
#include "picture_list.h"
#include "picture_notices.h"
#include "repaint_steps.h"
#include "scaled_picture.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <string_view>
#include <vector>

namespace quellmark {

// The client area: the background picture at its natural size, clipped at
// the edges, the picture controls over it, and the presses that land on the
// background and on nothing in front of it.
//
// The picture controls are drawn here, in one paint with the background,
// rather than as child widgets: a moved picture then costs one repaint of
// its old and new box, with none of the child-widget bookkeeping of a move.
// Buttons, text boxes and the label stay widgets, in front of every picture.
class ClientArea : public QWidget {
    Q_OBJECT

public:
    using PictureId = std::size_t;

    ClientArea(const QImage& background, QWidget* parent = nullptr);

    // A picture control behind those added before it, as the layout's
    // creation order stacks them; box in pixels. art says which picture it
    // is, for assistive technology.
    PictureId addPicture(std::string_view name, art::Art art, const QImage& picture,
                         const QRect& box, bool visible);
    // The move shows with the next showMoves().
    void movePicture(PictureId picture, QPoint topLeft);
    // Repaints, at once and in one paint, every device pixel that a picture
    // has left or entered since the last call.
    void showMoves();

    // The layout name of the frontmost visible picture whose box holds the
    // point, which takes a press there; empty if there is none.
    std::string_view pictureAt(QPoint point) const;

    // The pictures as assistive technology is told of them, front to back.
    std::size_t pictureCount() const { return pictures_.size(); }
    art::Art pictureArt(PictureId picture) const { return pictures_.at(picture).art; }
    QRect pictureBox(PictureId picture) const { return pictures_.at(picture).box; }
    bool pictureShown(PictureId picture) const { return pictures_.at(picture).visible; }

signals:
    // A press on the background, not on a picture or a control in front:
    // the button and the keys held as the rules name them
    // (rules/mouse_codes.h), position in twips.
    void backgroundPressed(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The window tests' look at the pictures as placed, and their hand to
    // show a hidden one; nothing in play shows or hides a picture.
    friend class ClientAreaProbe;

    struct Placed {
        std::string_view name;
        art::Art art;
        ScaledPicture picture;
        QRect box;
        bool visible;
    };

    // The grid of the window's device pixels as it now stands, and the
    // background made into its device pixels.
    const DeviceGrid& currentGrid();
    void repaintMoves(QRect around, bool together, bool paintNow);

    QImage background_;
    DeviceGrid grid_;
    QImage deviceBackground_;
    PlatformSteps steps_;
    // While showMoves() paints, on the grid it has just read: nothing
    // changes the ratio in the middle of one paint.
    bool paintingMoves_ = false;
    std::vector<Placed> pictures_; // front to back
    // The boxes pictures have left or entered since the last showMoves():
    // a list, not a region, since a region's union costs more than the
    // rest of a move (clear() keeps the list's memory for the next tick).
    std::vector<QRect> moved_;
    PictureNotices notices_{*this};
};

} // namespace quellmark
