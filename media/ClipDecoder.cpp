#include "media/ClipDecoder.h"

#include "app/Exceptions.h"
#include "ui/ContentFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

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
{
    const QString path = ResolveContentFile(fileName);
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 && errno == ENOENT)
        Fail(QStringLiteral("The clip file %1 cannot be found").arg(Name(fileName)));
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = fd_ < 0 ? errno : EISDIR;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        Fail(QStringLiteral("The clip file %1 cannot be read: %2")
                 .arg(Name(fileName), QString::fromLocal8Bit(std::strerror(error))));
    }

    int error = MPG123_OK;
    handle_.reset(mpg123_new(nullptr, &error));
    if (!handle_)
        Fail(QStringLiteral("The MP3 decoder cannot start: %1").arg(QString::fromLatin1(mpg123_plain_strerror(error))));
    mpg123_handle* h = handle_.get();
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_param(h, MPG123_RESYNC_LIMIT, 4096, 0);
    // One output format only: the device's; mpg123 resamples and remixes.
    mpg123_format_none(h);
    if (mpg123_format(h, rate, channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open_fd(h, fd_) != MPG123_OK)
        Fail(QStringLiteral("The MP3 decoder cannot produce the device's format"));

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
        Fail(QStringLiteral("The clip file %1 is not a playable MP3 file").arg(Name(fileName)));
}

ClipDecoder::~ClipDecoder()
{
    handle_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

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
