#pragma once

#include <signal.h>

namespace velmora {

// While it lives, Ctrl-C (SIGINT), SIGTERM, a closed terminal (SIGHUP) or
// Ctrl-\ (SIGQUIT) removes the file `name` in the folder `folderFd` before
// the signal ends the program as it would have.
// For a temporary file that has a name on disk. A signal the program ignores
// stays ignored. Both strings are copied; `name` is at most 63 bytes.
class RemovalOnSignal {
public:
    RemovalOnSignal(int folderFd, const char* name);
    ~RemovalOnSignal();
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

private:
    int slot_ = -1; // -1: every slot was taken, the file is not guarded
};

// While it lives, the signals above wait in the calling thread, so that a
// file given a name in that time is guarded before one of them can end the
// program; they arrive when it goes.
class SignalsDeferred {
public:
    SignalsDeferred();
    ~SignalsDeferred();
    SignalsDeferred(const SignalsDeferred&) = delete;
    SignalsDeferred& operator=(const SignalsDeferred&) = delete;

private:
    sigset_t previous_;
};

} // namespace velmora
