#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <thread>

// A file may sit on a disk or network share that has stopped answering: an
// open, a read, even a close of it then waits in the kernel until the share
// comes back, which may be never. Such work runs on a thread of its own and
// the caller waits for it at most this long, then goes on without it.
inline constexpr std::chrono::milliseconds kFileAnswerTime{3000};

// The work's result, or nothing once `limit` has passed; a failure it raises
// is raised here. Work that does not answer in time is left to end on its
// own, so it must own all it uses.
template <class Work>
auto WithinAnswerTime(Work work, std::chrono::milliseconds limit = kFileAnswerTime) -> std::optional<decltype(work())>
{
    using Result = decltype(work());
    std::packaged_task<Result()> task(std::move(work));
    std::future<Result> result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}
