#pragma once

class ClipFile;
struct ClipFormat;

// Whether a clip file holds all of the recording it announces: a download
// or copy that stopped early leaves an MPEG stream ending inside a frame, or
// fewer frames than its Xing/Info header counts, and a WAVE file with less
// data than its data chunk declares.
struct ClipIntegrity {
    bool cutShort = false;
    double share = -1;  // the part of the recording that is there, -1 when unknown
};
ClipIntegrity CheckClipIntegrity(ClipFile& file, const ClipFormat& format);
