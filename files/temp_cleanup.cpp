/*
 * Keeps a fixed table of temporary file paths that a signal handler unlinks before the signal ends
 * the process. A slot goes from free to busy to ready as its path is stored, and back to free when
 * forgotten; atomic states let threads and the handler share the table without locks.
 */
#include "temp_cleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

enum SlotState : int { kFree, kBusy, kReady };

// Fixed storage: the handler may only read memory and call unlink.
struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};

constexpr int kSlots = 16;
Slot slots[kSlots];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void removeTempFiles(int signal)
{
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        // A busy slot may hold half a path, so it is passed over.
        if (slot.state.load(std::memory_order_acquire) == kReady)
            ::unlink(slot.path);
    }
    errno = savedErrno;
    // SA_RESETHAND restored the default action; the signal, blocked while we
    // run, ends the process as soon as we return.
    ::raise(signal);
}

void installHandlers()
{
    for (const int signal : kSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction action {};
        action.sa_handler = removeTempFiles;
        action.sa_flags = SA_RESETHAND;
        // The other signals in kSignals wait too, so none of them interrupts the removal halfway.
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

int rememberTempFile(const std::string& path)
{
    static std::once_flag installed;
    std::call_once(installed, installHandlers);
    // The path needs one more byte for its closing NUL.
    if (path.size() >= PATH_MAX)
        return -1;
    for (int k = 0; k < kSlots; ++k) {
        int expected = kFree;
        if (slots[k].state.compare_exchange_strong(expected, kBusy)) {
            std::memcpy(slots[k].path, path.c_str(), path.size() + 1);
            slots[k].state.store(kReady, std::memory_order_release);
            return k;
        }
    }
    return -1;
}

void forgetTempFile(int slot)
{
    // Also takes the -1 of a file that got no slot.
    if (slot >= 0 && slot < kSlots)
        slots[slot].state.store(kFree, std::memory_order_release);
}
