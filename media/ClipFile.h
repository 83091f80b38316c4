#pragma once

#include <QString>
#include <cstdint>
#include <sys/stat.h>

// A clip's bytes as its decoder reads them: an open file, or a part of it
// (the recording inside a container), read at the decoder's own pace.
// A file changed on disk while it is open is not read any further: from the
// change on the clip reads as ended, so nothing half old and half new is
// ever decoded.
class ClipFile {
public:
    // Raises EMCIDeviceError when the file cannot be found or read.
    explicit ClipFile(const QString& fileName);
    // Takes over a file already open; `fileName` only names it in messages.
    ClipFile(int fd, const QString& fileName);
    ~ClipFile();
    ClipFile(const ClipFile&) = delete;
    ClipFile& operator=(const ClipFile&) = delete;

    // The name shown in messages: the file's own, without its folder.
    const QString& Name() const { return name_; }
    // Bytes from `offset` of the whole file, whatever the part; fewer at
    // its end or once it has changed.
    int64_t ReadAt(int64_t offset, void* out, int64_t bytes);
    int64_t FileSize() const { return int64_t(opened_.st_size); }

    // The part the decoder sees: positions count from its start.
    void Restrict(int64_t begin, int64_t end);
    int64_t Size() const { return end_ - begin_; }
    int64_t Read(void* out, int64_t bytes);
    // As lseek does, within the part; -1 for a position outside it.
    int64_t Seek(int64_t offset, int whence);
    int64_t Tell() const { return position_; }
    bool Changed() const { return changed_; }

private:
    bool Unchanged();

    int fd_ = -1;
    QString name_;
    struct stat opened_ {};
    bool changed_ = false;
    int64_t begin_ = 0;
    int64_t end_ = 0;
    int64_t position_ = 0;
};
