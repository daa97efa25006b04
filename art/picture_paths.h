#pragma once

// Where the game's pictures and icon live among the program's resources.
// Qt's own image plugins decode them: BMP built in, GIF and ICO as plugins.

namespace quellmark::art {

inline constexpr const char* kBackgroundPicture = ":/art/background.bmp";
inline constexpr const char* kRiderPicture = ":/art/rider.gif";
inline constexpr const char* kBoatPicture = ":/art/boat.gif";
inline constexpr const char* kBombPicture = ":/art/bomb.gif";
inline constexpr const char* kQuibPicture = ":/art/quib.gif";
inline constexpr const char* kProgramIcon = ":/art/quellmark.ico";

} // namespace quellmark::art
