#pragma once

namespace velmora {

// While it lives, Ctrl-C (SIGINT) or SIGTERM removes the file `name` in the
// folder `folderFd` before the signal ends the program as it would have.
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

} // namespace velmora
