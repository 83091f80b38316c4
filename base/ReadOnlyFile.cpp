/*
 * Opens a path read-only with flags that keep the open from blocking, then keeps the descriptor
 * only for an ordinary file. A failure leaves errno in error_, or sets notOrdinary_ with the stat
 * result in info_, and WhyNot turns either into text. The object owns the descriptor and closes it
 * when destroyed, unless Release hands it over.
 */
#include "base/ReadOnlyFile.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

ReadOnlyFile::ReadOnlyFile(const QString& path, Links links)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    fd_ = ::open(QFile::encodeName(path).constData(), flags);
    if (fd_ < 0) {
        error_ = errno;
        // O_NOFOLLOW fails on a link with ELOOP.
        if (links == Links::Refuse && error_ == ELOOP && ::lstat(QFile::encodeName(path).constData(), &info_) == 0 &&
            S_ISLNK(info_.st_mode)) {
            error_ = 0;
            notOrdinary_ = true;
        }
        return;
    }
    if (::fstat(fd_, &info_) != 0 || !S_ISREG(info_.st_mode)) {
        // A failed fstat may leave info_ zeroed, so its errno is recorded; a stat that shows
        // another kind of file is reported as not ordinary.
        if (S_ISREG(info_.st_mode) || info_.st_mode == 0)
            error_ = errno;
        else
            notOrdinary_ = true;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // Reads of an ordinary file never wait on O_NONBLOCK anyway; cleared
    // so the descriptor behaves as any other.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int ReadOnlyFile::Release()
{
    const int fd = fd_;
    // After this the destructor no longer closes it.
    fd_ = -1;
    return fd;
}

QString ReadOnlyFile::WhyNot() const
{
    if (!notOrdinary_)
        return QString::fromLocal8Bit(std::strerror(error_));
    const mode_t mode = info_.st_mode;
    if (S_ISDIR(mode))
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("ReadOnlyFile", "It is a named pipe, not a file");
    if (S_ISLNK(mode))
        return QCoreApplication::translate("ReadOnlyFile", "It is a symbolic link, not a file");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("ReadOnlyFile", "It is a socket, not a file");
    // The cases left are character and block devices.
    return QCoreApplication::translate("ReadOnlyFile", "It is a device, not a file");
}
