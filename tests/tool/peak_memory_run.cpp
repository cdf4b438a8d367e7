// velmora-peak-memory RESULT PROGRAM [ARGS...]: runs PROGRAM, waits for it
// and writes "STATUS PEAK_KIB" to the file RESULT: its exit status (-1 when
// ended by a signal) and its peak resident memory in KiB, as wait4 counts
// it. The kernel counts a program started by exec from the memory of the
// process that started it, so the flat memory test starts the tool from
// this small program rather than from itself, whose own generated files
// would otherwise set the floor.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: velmora-peak-memory RESULT PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("velmora-peak-memory: fork");
        return 2;
    }
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        std::fprintf(stderr, "velmora-peak-memory: cannot start %s: %s\n", argv[2], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) {
        std::perror("velmora-peak-memory: wait4");
        return 2;
    }
    std::FILE* result = std::fopen(argv[1], "w");
    if (!result) {
        std::perror(argv[1]);
        return 2;
    }
    std::fprintf(result, "%d %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss);
    return std::fclose(result) == 0 ? 0 : 2;
}
