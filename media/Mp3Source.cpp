#include "media/Mp3Source.h"

#include "media/DecoderLibraries.h"
#include "media/ClipFile.h"
#include "base/Exceptions.h"
#include "media/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/types.h>

namespace {

mpg123_ssize_t ReadPart(void* file, void* out, size_t bytes)
{
    return mpg123_ssize_t(static_cast<ClipFile*>(file)->Read(out, int64_t(bytes)));
}

off_t SeekPart(void* file, off_t offset, int whence)
{
    return off_t(static_cast<ClipFile*>(file)->Seek(offset, whence));
}

[[noreturn]] void NotPlayable(const ClipFile& file)
{
    throw EMCIDeviceError(
        QCoreApplication::translate("ClipDecoder", "The clip file %1 is not a playable MP3 file").arg(file.Name()));
}

}  // namespace

void Mp3Source::HandleDeleter::operator()(mpg123_handle_struct* h) const
{
    const DecoderLibraries& lib = DecoderLibraries::Loaded();
    lib.mpg123_close(h);
    lib.mpg123_delete(h);
}

Mp3Source::Mp3Source(ClipFile& file) : lib_(DecoderLibraries::Loaded()), file_(file)
{
    int error = MPG123_OK;
    handle_.reset(lib_.mpg123_new(nullptr, &error));
    if (!handle_)
        throw EMCIDeviceError(QCoreApplication::translate("ClipDecoder", "The MP3 decoder cannot start: %1")
                                  .arg(QString::fromLatin1(lib_.mpg123_plain_strerror(error))));
    mpg123_handle* h = handle_.get();
    // The frames were found before: no read-ahead is needed to trust the
    // first one (so a clip of one frame plays), and a stream that changes
    // its format midway is not followed into the change.
    lib_.mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_READAHEAD | MPG123_NO_FRANKENSTEIN, 0);
    lib_.mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_AUTO_RESAMPLE, 0);
    lib_.mpg123_param(h, MPG123_RESYNC_LIMIT, 4096, 0);
    // Every rate as it is, in 16 bits: the clip's own samples, resampled
    // afterwards by a resampler of the program's choice.
    lib_.mpg123_format_none(h);
    const long* rates = nullptr;
    size_t count = 0;
    lib_.mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        lib_.mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    lib_.mpg123_replace_reader_handle(h, ReadPart, SeekPart, nullptr);
    if (lib_.mpg123_open_handle(h, &file_) != MPG123_OK)
        NotPlayable(file_);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (lib_.mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2) {
        qCWarning(lcMedia).noquote() << "clip" << file_.Name() << "not decoded:" << lib_.mpg123_strerror(h);
        NotPlayable(file_);
    }
    rate_ = int(rate);
    channels_ = channels;
}

Mp3Source::~Mp3Source() = default;

size_t Mp3Source::Read(int16_t* out, size_t frames)
{
    const size_t frameBytes = size_t(channels_) * 2;
    size_t given = 0;
    while (!ended_ && given < frames * frameBytes) {
        size_t done = 0;
        const int result = lib_.mpg123_read(handle_.get(), reinterpret_cast<unsigned char*>(out) + given,
                                            frames * frameBytes - given, &done);
        given += done;
        // A new format after the first is a damaged or spliced stream.
        if (result != MPG123_OK)
            ended_ = true;
    }
    return given / frameBytes;
}

bool Mp3Source::Rewind()
{
    ended_ = lib_.mpg123_seek(handle_.get(), 0, SEEK_SET) < 0;
    return !ended_;
}
