/* Preloaded into the suites when they run under qemu-user. Qt starts a
 * process by clone() with CLONE_PIDFD once waitid() accepts P_PIDFD; qemu-user
 * passes that waitid() to the host's kernel but refuses the clone() flag, so
 * every QProcess fails to start. Answering the probe as a kernel without
 * pidfds does makes Qt fork() instead. Only the probe's call is changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <sys/syscall.h>

enum { kPidfdIdType = 3 }; /* P_PIDFD */

long syscall(long number, ...)
{
    va_list list;
    va_start(list, number);
    long args[6];
    for (int i = 0; i < 6; ++i)
        args[i] = va_arg(list, long);
    va_end(list);
    if (number == SYS_waitid && args[0] == kPidfdIdType) {
        errno = EINVAL;
        return -1;
    }
    static long (*next)(long, ...);
    if (!next)
        next = (long (*)(long, ...))dlsym(RTLD_NEXT, "syscall");
    return next(number, args[0], args[1], args[2], args[3], args[4], args[5]);
}
