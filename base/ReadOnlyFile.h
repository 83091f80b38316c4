#pragma once

#include <QString>
#include <sys/stat.h>

// A file opened for reading without ever waiting on the open: a named pipe
// (which would wait for a writer), a device, a socket or a folder is refused
// at once, so no open can hold up the thread that asked. What stays open is
// an ordinary file, read as usual.
class ReadOnlyFile {
public:
    enum class Links { Follow, Refuse };
    explicit ReadOnlyFile(const QString& path, Links links = Links::Follow);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // The open's errno when it failed; 0 when the file opened, or when it
    // exists but is not an ordinary file.
    int Error() const { return error_; }
    // It exists but is a pipe, device, socket, folder (or, refusing links,
    // a symbolic link): not opened.
    bool NotOrdinary() const { return notOrdinary_; }
    // Why it was not opened, in the user's language: the system's text for
    // the open's failure, or what the file is instead of an ordinary one.
    QString WhyNot() const;
    const struct stat& Info() const { return info_; }
    // Hands the descriptor over; the caller closes it.
    int Release();

private:
    int fd_ = -1;
    int error_ = 0;
    bool notOrdinary_ = false;
    struct stat info_ {};
};
