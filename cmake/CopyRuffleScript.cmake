# Copies the emulator's loader script (cmake -DSOURCE=... -DTARGET=... -P),
# changing one thing. While its page is hidden the emulator keeps the game
# going from a worker that ticks once a frame, and each tick draws. Nothing is
# on screen then, so the copy ticks four frames at a time: the game's timers
# and sounds go on, for a fraction of the processor. The emulator runs up to
# five frames a tick, so none is lost; the shown game ticks as before.
file(READ "${SOURCE}" script)
set(once_a_frame [=[const intervalMs = ${1e3/(this.metadata?.frameRate||24)}]=])
set(four_frames [=[const intervalMs = ${4e3/(this.metadata?.frameRate||24)}]=])
string(FIND "${script}" "${once_a_frame}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} has no background tick to slow down: "
                        "cmake/CopyRuffleScript.cmake needs updating for this version of the emulator")
endif()
string(REPLACE "${once_a_frame}" "${four_frames}" script "${script}")
file(WRITE "${TARGET}" "${script}")
