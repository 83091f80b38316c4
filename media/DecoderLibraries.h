#pragma once
// The functions of the clip decoders' libraries (libmpg123, libsndfile,
// libsoxr, libsonic), loaded when the first clip is opened rather than at
// start-up: with what they bring (FLAC, Vorbis, Opus, LAME, OpenMP) they are
// a good part of the program's libraries, and a start that only shows
// pictures has no use for them.

#include <QLibrary>
#include <mpg123.h>
#include <sndfile.h>
#include <sonic.h>
#include <soxr.h>

// Each library's functions, by the names its header gives them (a header
// may map a name to another symbol, as mpg123.h does for large files).
// clang-format off
#define LEARN3A_MPG123_FUNCTIONS(F)                                                                            \
    F(mpg123_new) F(mpg123_delete) F(mpg123_close) F(mpg123_param) F(mpg123_format_none) F(mpg123_rates)       \
        F(mpg123_format) F(mpg123_replace_reader_handle) F(mpg123_open_handle) F(mpg123_getformat) F(mpg123_read) \
            F(mpg123_seek) F(mpg123_strerror) F(mpg123_plain_strerror)
#define LEARN3A_SNDFILE_FUNCTIONS(F) F(sf_open_virtual) F(sf_close) F(sf_readf_float) F(sf_seek) F(sf_strerror)
#define LEARN3A_SOXR_FUNCTIONS(F) \
    F(soxr_create) F(soxr_delete) F(soxr_process) F(soxr_clear) F(soxr_io_spec) F(soxr_quality_spec) F(soxr_runtime_spec)
#define LEARN3A_SONIC_FUNCTIONS(F)                                                                          \
    F(sonicCreateStream) F(sonicDestroyStream) F(sonicSetSpeed) F(sonicSetQuality) F(sonicWriteShortToStream) \
        F(sonicFlushStream) F(sonicReadShortFromStream) F(sonicSamplesAvailable)
// clang-format on

class DecoderLibraries {
public:
    // The libraries, loaded by the first call (from any thread) and kept to
    // the end; raises EMCIDeviceError when one of them or of their functions
    // is missing, and tries again at the next call.
    static const DecoderLibraries& Loaded();

#define LEARN3A_DECLARE(function) decltype(&::function) function = nullptr;
    LEARN3A_MPG123_FUNCTIONS(LEARN3A_DECLARE)
    LEARN3A_SNDFILE_FUNCTIONS(LEARN3A_DECLARE)
    LEARN3A_SOXR_FUNCTIONS(LEARN3A_DECLARE)
    LEARN3A_SONIC_FUNCTIONS(LEARN3A_DECLARE)
#undef LEARN3A_DECLARE

private:
    DecoderLibraries();

    // Kept loaded: decoders may run on their threads until the program ends.
    QLibrary mpg123_{QStringLiteral("mpg123"), 0};
    QLibrary sndfile_{QStringLiteral("sndfile"), 1};
    QLibrary soxr_{QStringLiteral("soxr"), 0};
    QLibrary sonic_{QStringLiteral("sonic"), 0};
};
