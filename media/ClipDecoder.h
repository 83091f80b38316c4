#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

struct mpg123_handle_struct;

// Decodes an MP3 clip file into interleaved signed 16-bit samples at the
// audio device's rate and channel count, a piece at a time, reading the file
// as it goes (a clip of any length takes no more memory than a short one).
// Opening decodes the clip's first frames, so a missing, unreadable, empty
// or unplayable file raises EMCIDeviceError there, with a readable text.
class ClipDecoder {
    Q_DECLARE_TR_FUNCTIONS(ClipDecoder)

public:
    ClipDecoder(const QString& fileName, int rate, int channels);
    // The same for a file already open, which the decoder takes over;
    // `fileName` only names it in messages.
    ClipDecoder(int fd, const QString& fileName, int rate, int channels);
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // What opening decoded: the clip's first frames.
    const std::vector<unsigned char>& Start() const { return start_; }
    // Decodes up to `bytes` more into `out` and returns how many it gave; a
    // damaged frame later in a clip ends the clip there.
    size_t Decode(unsigned char* out, size_t bytes);
    bool Ended() const { return ended_; }
    // Back to the clip's beginning; the next Decode gives its first samples.
    void Rewind();

private:
    void Open(const QString& fileName, int rate, int channels);
    struct HandleDeleter {
        void operator()(mpg123_handle_struct* h) const;
    };
    QFile file_;  // read by the decoder through its handle, closed after it
    std::unique_ptr<mpg123_handle_struct, HandleDeleter> handle_;
    std::vector<unsigned char> start_;
    bool ended_ = false;
};
