#pragma once

#include <QByteArray>
#include <QString>

// Whether bytes can be a Flash movie, checked before a player sees them. It
// refuses what cannot be one: no Flash signature (FWS, or CWS/ZWS compressed
// with zlib/LZMA), an impossible version, nothing after the header, a body
// that does not decompress at all, and a movie cut short inside a tag. The
// rest is left to the player, as Flash left it: a movie without an end tag,
// or whose header gives a length longer or shorter than the file holds.
enum class MovieFault { None, NotAMovie, Damaged };

struct MovieVerdict {
    MovieFault fault = MovieFault::None;
    const char* why = "";  // for reports: what the check found
};

MovieVerdict JudgeFlashMovie(const QByteArray& bytes);
inline MovieFault CheckFlashMovie(const QByteArray& bytes) { return JudgeFlashMovie(bytes).fault; }
