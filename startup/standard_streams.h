// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace quellmark {

// Opens /dev/null on each of standard input, output and error that the
// program was started without (as by `2>&-`), so that it runs as with
// /dev/null there. Without this the first descriptor the program opens
// takes the free number: the X or Wayland connection, or one of Qt's own,
// then receives what is written to standard error or output. Called first
// thing, before anything opens a descriptor.
void openClosedStandardStreams();

} // namespace quellmark
