/*
 * Opens a clip file by name, or takes over an open descriptor, and records its stat at opening.
 * Reads go either by absolute offset through ReadAt, or by a position inside a part set with
 * Restrict through Read, Seek and Tell. Every read ends in ReadAt, which compares the file's
 * current size and modification time with the opening ones once it has read, and yields 0 after
 * any difference. The part is the whole file until Restrict narrows it.
 */
#include "media/ClipFile.h"

#include "base/ContentFile.h"
#include "base/Exceptions.h"
#include "base/ReadOnlyFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

ClipFile::ClipFile(const QString& fileName) : name_(QFileInfo(fileName).fileName())
{
    ReadOnlyFile file(ResolveContentFile(fileName));
    if (!file.IsOpen()) {
        if (file.Error() == ENOENT || file.Error() == ENOTDIR)
            throw EMCIDeviceError(
                QCoreApplication::translate("ClipDecoder", "The clip file %1 cannot be found").arg(name_));
        throw EMCIDeviceError(QCoreApplication::translate("ClipDecoder", "The clip file %1 cannot be read: %2")
                                  .arg(name_, file.WhyNot()));
    }
    // The stat taken here is the baseline that Unchanged compares against; from here on the
    // descriptor belongs to this object and its destructor closes it.
    opened_ = file.Info();
    fd_ = file.Release();
    end_ = FileSize();
}

ClipFile::ClipFile(int fd, const QString& fileName) : fd_(fd), name_(QFileInfo(fileName).fileName())
{
    ::fstat(fd_, &opened_);
    end_ = FileSize();
}

ClipFile::~ClipFile()
{
    // A close on a share that has stopped answering waits with it; no one
    // needs to wait for this one.
    if (fd_ >= 0)
        std::thread([fd = fd_] { ::close(fd); }).detach();
}

bool ClipFile::Unchanged()
{
    // Once set, changed_ stays set, so a file changed and then restored still reads as ended.
    if (changed_)
        return false;
    struct stat now {};
    // A failing fstat counts as a change too.
    changed_ = ::fstat(fd_, &now) != 0 || now.st_size != opened_.st_size ||
               now.st_mtim.tv_sec != opened_.st_mtim.tv_sec || now.st_mtim.tv_nsec != opened_.st_mtim.tv_nsec;
    return !changed_;
}

int64_t ClipFile::ReadAt(int64_t offset, void* out, int64_t bytes)
{
    // FileSize is the size at opening, so bytes a file has gained since then are never read.
    if (offset < 0 || bytes <= 0 || offset >= FileSize())
        return 0;
    int64_t got = 0;
    // pread may return fewer bytes than asked, so the loop goes on from `got`; it stops at 0 (the
    // end) or at an error other than EINTR, keeping what it already has.
    while (got < bytes) {
        const ssize_t n = ::pread(fd_, static_cast<char*>(out) + got, size_t(bytes - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    // Checked after reading: bytes read while the file was being rewritten
    // are never handed on.
    return Unchanged() ? got : 0;
}

void ClipFile::Restrict(int64_t begin, int64_t end)
{
    // With FileSize 1000, Restrict(200, 5000) gives begin_ 200, end_ 1000 and Size 800;
    // Restrict(1200, 100) gives an empty part at 1000.
    begin_ = std::clamp<int64_t>(begin, 0, FileSize());
    end_ = std::clamp<int64_t>(end, begin_, FileSize());
    position_ = 0;
}

int64_t ClipFile::Read(void* out, int64_t bytes)
{
    // The request is cut to what remains of the part, and the position moves only by what was
    // really read.
    const int64_t n = ReadAt(begin_ + position_, out, std::min(bytes, Size() - position_));
    position_ += n;
    return n;
}

int64_t ClipFile::Seek(int64_t offset, int whence)
{
    // Any other whence counts from the part's start; a target equal to Size is allowed.
    const int64_t base = whence == SEEK_CUR ? position_ : whence == SEEK_END ? Size() : 0;
    const int64_t target = base + offset;
    if (target < 0 || target > Size())
        return -1;
    position_ = target;
    return position_;
}
