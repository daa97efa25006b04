#pragma once

#include "layout.h"

#include <QIcon>
#include <QImage>

// The pictures built into the program, each decoded when asked for.

namespace quellmark {

QImage backgroundPicture();
QImage pictureFor(layout::Art which);
QIcon programIcon();

} // namespace quellmark
