// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "client_area.h"

class QAccessibleInterface;

namespace quellmark {

// What assistive technology finds in the game's window, as Qt's accessible
// interfaces: the window as a frame named by its title; the client area as
// the image "Sky and sea", holding the shown controls and, as images, the
// shown pictures, each with its box on the screen and the bomb and the boat
// with their places described; and the game's buttons, label and text boxes,
// which act only while they are shown and enabled, so the hidden guess panel
// offers nothing. Installing it again changes nothing.
void installGameAccessibility();

// The interface of one of the client area's pictures.
QAccessibleInterface* pictureInterface(ClientArea& clientArea, ClientArea::PictureId picture);

} // namespace quellmark
