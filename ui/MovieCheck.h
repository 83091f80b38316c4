#pragma once

#include <QByteArray>
#include <QString>

// Whether bytes are a whole Flash movie, checked before a player sees them:
// the signature (FWS, or CWS/ZWS compressed with zlib/LZMA), the version,
// the length the header gives against what the file holds (after
// decompression), the frame header and a tag stream that ends with the end
// tag inside that length. A movie cut short, or a header over garbage,
// fails here at once.
enum class MovieFault { None, NotAMovie, Damaged };

MovieFault CheckFlashMovie(const QByteArray& bytes);
