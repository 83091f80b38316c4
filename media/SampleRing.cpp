/*
 * A single-writer, single-reader byte ring over two growing 64-bit totals. Positions are the
 * totals modulo the capacity, and Free and Available are their difference. Each side publishes its
 * total with a release store after copying, so the other side's acquire load sees the copied
 * bytes. A copy that reaches the end splits in two.
 */
#include "media/SampleRing.h"

#include <algorithm>
#include <cstring>

SampleRing::SampleRing(size_t capacity) : data_(new unsigned char[capacity]), capacity_(capacity) {}

size_t SampleRing::Free() const
{
    return capacity_ - size_t(written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
}

size_t SampleRing::Available() const
{
    return size_t(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed));
}

size_t SampleRing::Write(const unsigned char* data, size_t bytes)
{
    const uint64_t at = written_.load(std::memory_order_relaxed);
    // With capacity 8, written 6 and read 4, Free is 6. Writing 5 bytes starts at 6: 2 bytes go to
    // 6 and 7, and 3 go to 0 through 2.
    const size_t n = std::min(bytes, Free());
    const size_t start = size_t(at % capacity_);
    const size_t first = std::min(n, capacity_ - start);
    std::memcpy(data_.get() + start, data, first);
    std::memcpy(data_.get(), data + first, n - first);
    written_.store(at + n, std::memory_order_release);
    return n;
}

size_t SampleRing::Read(unsigned char* out, size_t bytes)
{
    const uint64_t at = read_.load(std::memory_order_relaxed);
    const size_t n = std::min(bytes, Available());
    const size_t start = size_t(at % capacity_);
    const size_t first = std::min(n, capacity_ - start);
    std::memcpy(out, data_.get() + start, first);
    std::memcpy(out + first, data_.get(), n - first);
    read_.store(at + n, std::memory_order_release);
    return n;
}

bool SampleRing::RewindToStart()
{
    if (StartOverwritten())
        return false;
    // Only the read total moves back; written stays, so everything written so far becomes readable
    // again.
    read_.store(0);
    return true;
}

void SampleRing::Reset()
{
    written_.store(0);
    read_.store(0);
}
