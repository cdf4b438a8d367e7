/*
 * Removes registered temporary files when a signal is about to end the program. Each
 * RemovalOnSignal takes a slot in a fixed table; the first one installs the handlers and the last
 * one puts the previous ones back, both under a mutex. The handler cannot take that mutex and
 * relies on the atomic flag of each slot instead. SignalsDeferred holds the same signals back
 * while a file is being named and registered.
 */
#include "files/removal_on_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace velmora {

namespace {

// Fixed slots, so that the signal handler reads them without locks or
// allocation; `taken` is published after the name is in place.
struct Slot {
    std::atomic<bool> taken{false};
    // Borrowed, not duplicated: the descriptor must stay open for as long as the slot is taken.
    int folder = -1;
    char name[64] = {};
};
constexpr int kSlotCount = 8;
Slot slots[kSlotCount];

// Ctrl-C, kill's default, a closed terminal or SSH session, Ctrl-\.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Runs parallel to kSignals; an entry means something only where `installed` is true.
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
bool installed[sizeof kSignals / sizeof kSignals[0]] = {};

std::mutex registration;
int guardedCount = 0; // under `registration`

void removeAndPassOn(int signal)
{
    // The interrupted code may go on if the previous reaction does not end the program, and must
    // find its errno unchanged.
    const int savedErrno = errno;
    for (Slot& slot : slots)
        if (slot.taken.load())
            ::unlinkat(slot.folder, slot.name, 0);
    // The program's own reaction to the signal, usually ending it, follows
    // once this handler returns.
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        if (kSignals[i] == signal)
            ::sigaction(signal, &previous[i], nullptr);
    ::raise(signal);
    errno = savedErrno;
}

void installHandlers()
{
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        struct sigaction current {};
        ::sigaction(kSignals[i], nullptr, &current);
        // A signal ignored from the start, as SIGHUP is under nohup, keeps being ignored.
        installed[i] = current.sa_handler != SIG_IGN;
        if (!installed[i])
            continue;
        struct sigaction action {};
        action.sa_handler = removeAndPassOn;
        sigemptyset(&action.sa_mask);
        // The other signals wait while the handler runs, so it is not interrupted by itself for a
        // second one.
        for (int other : kSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(kSignals[i], &action, &previous[i]);
    }
}

void restoreHandlers()
{
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        if (installed[i])
            ::sigaction(kSignals[i], &previous[i], nullptr);
}

} // namespace

RemovalOnSignal::RemovalOnSignal(int folderFd, const char* name)
{
    // A name of 64 bytes or more leaves no room for the final zero; the object then holds no slot
    // and the file goes unguarded.
    if (std::strlen(name) >= sizeof slots[0].name)
        return;
    std::lock_guard lock(registration);
    for (int i = 0; i < kSlotCount; ++i) {
        if (slots[i].taken.load())
            continue;
        slots[i].folder = folderFd;
        std::strcpy(slots[i].name, name);
        slots[i].taken.store(true);
        slot_ = i;
        break;
    }
    // Objects without a slot are not counted, and the destructor skips them likewise.
    if (slot_ >= 0 && guardedCount++ == 0)
        installHandlers();
}

RemovalOnSignal::~RemovalOnSignal()
{
    if (slot_ < 0)
        return;
    std::lock_guard lock(registration);
    // Freed before the handlers go, so a handler starting from here on leaves the name alone.
    slots[slot_].taken.store(false);
    if (--guardedCount == 0)
        restoreHandlers();
}

SignalsDeferred::SignalsDeferred()
{
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : kSignals)
        sigaddset(&handled, signal);
    ::pthread_sigmask(SIG_BLOCK, &handled, &previous_);
}

// Restores the saved mask rather than unblocking, so signals that were blocked before stay
// blocked. It must run in the thread that created the object.
SignalsDeferred::~SignalsDeferred()
{
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace velmora
