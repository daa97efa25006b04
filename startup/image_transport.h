// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace quellmark {

// Chooses how the window's pixels travel to an X server; call it before
// the application object is created. See image_transport.cpp for why.
void chooseImageTransport();

} // namespace quellmark
