#include "media/ClipDecoder.h"

#include "ui/Exceptions.h"
#include "ui/ContentFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <mpg123.h>

namespace {

[[noreturn]] void Fail(const QString& text) { throw EMCIDeviceError(text); }

QString Name(const QString& fileName) { return QFileInfo(fileName).fileName(); }

// Enough to sound for two device periods before the decoding thread goes on.
constexpr size_t kStartBytes = 16 * 1024;

}  // namespace

void ClipDecoder::HandleDeleter::operator()(mpg123_handle_struct* h) const
{
    mpg123_close(h);
    mpg123_delete(h);
}

ClipDecoder::ClipDecoder(const QString& fileName, int rate, int channels)
    : file_(ResolveContentFile(fileName))
{
    // Unbuffered: the decoder reads the file's handle itself.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (!file_.exists())
            Fail(tr("The clip file %1 cannot be found").arg(Name(fileName)));
        Fail(tr("The clip file %1 cannot be read: %2").arg(Name(fileName), file_.errorString()));
    }
    Open(fileName, rate, channels);
}

ClipDecoder::ClipDecoder(int fd, const QString& fileName, int rate, int channels)
{
    file_.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    Open(fileName, rate, channels);
}

void ClipDecoder::Open(const QString& fileName, int rate, int channels)
{
    int error = MPG123_OK;
    handle_.reset(mpg123_new(nullptr, &error));
    if (!handle_)
        Fail(ClipDecoder::tr("The MP3 decoder cannot start: %1").arg(QString::fromLatin1(mpg123_plain_strerror(error))));
    mpg123_handle* h = handle_.get();
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_param(h, MPG123_RESYNC_LIMIT, 4096, 0);
    // One output format only: the device's; mpg123 resamples and remixes.
    mpg123_format_none(h);
    if (mpg123_format(h, rate, channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open_fd(h, file_.handle()) != MPG123_OK)
        Fail(ClipDecoder::tr("The MP3 decoder cannot produce the device's format"));

    start_.resize(kStartBytes);
    size_t have = 0;
    while (have < kStartBytes && !ended_) {
        size_t done = 0;
        const int result = mpg123_read(h, start_.data() + have, kStartBytes - have, &done);
        have += done;
        if (result == MPG123_OK || result == MPG123_NEW_FORMAT)
            continue;
        // The decoder's own words go to the log; the box says it plainly.
        if (result != MPG123_DONE && have == 0)
            qWarning().noquote() << "clip" << Name(fileName) << "not decoded:" << mpg123_strerror(h);
        ended_ = true;
    }
    start_.resize(have);
    // Nothing at all decoded means the file is no MP3.
    if (start_.empty())
        Fail(ClipDecoder::tr("The clip file %1 is not a playable MP3 file").arg(Name(fileName)));
}

ClipDecoder::~ClipDecoder() = default;

size_t ClipDecoder::Decode(unsigned char* out, size_t bytes)
{
    size_t given = 0;
    while (!ended_ && given < bytes) {
        size_t done = 0;
        const int result = mpg123_read(handle_.get(), out + given, bytes - given, &done);
        given += done;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            ended_ = true;
    }
    return given;
}

void ClipDecoder::Rewind()
{
    // A clip whose start cannot be found again simply ends.
    ended_ = mpg123_seek(handle_.get(), 0, SEEK_SET) < 0;
}
