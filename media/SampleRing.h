#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// A fixed-size ring of decoded samples between one writer (the decoding
// thread) and one reader (the audio thread). Reading and writing take no
// lock and never allocate; the storage is allocated once.
class SampleRing {
public:
    explicit SampleRing(size_t capacity);
    SampleRing(const SampleRing&) = delete;
    SampleRing& operator=(const SampleRing&) = delete;

    size_t Capacity() const { return capacity_; }
    // Writer: room left, and writes as much of `data` as fits.
    size_t Free() const;
    size_t Write(const unsigned char* data, size_t bytes);
    // Reader: bytes ready, and reads up to `bytes` of them.
    size_t Available() const;
    size_t Read(unsigned char* out, size_t bytes);

    // While neither side runs: the reader goes back to the first byte ever
    // written, if nothing of it has been overwritten since. False otherwise.
    bool RewindToStart();
    // While neither side runs: empty again, as new.
    void Reset();
    bool StartOverwritten() const { return written_.load() > capacity_; }

private:
    std::unique_ptr<unsigned char[]> data_;
    size_t capacity_;
    // Totals since the start; positions are these modulo the capacity.
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> read_{0};
};
