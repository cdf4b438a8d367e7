// velmora-eeprom patches and reads a firmware file of any size and shape
// with a few megabytes of memory: the built tool is run on generated files
// of tens of megabytes and its peak resident memory, as the kernel counts
// it for the finished process (wait4, in velmora-peak-memory), is held to a
// bound far below the file's size. Not run under the sanitizers, whose
// shadow memory would be counted too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hex/record_writer.h"
#include "tests/support/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;

const std::string kTool = VELMORA_EEPROM_EXECUTABLE;
const std::string kPeakMemory = VELMORA_PEAK_MEMORY_EXECUTABLE;

// Well below the smallest file tried (about 60 MB) and far above what the
// tool needs (about 4 MB): a copy of the file, its text or its records in
// memory passes it.
constexpr long kMemoryBoundKiB = 16 * 1024;

struct Measured {
    int status = -1;  // the exit status; -1 when ended otherwise
    long peakKiB = 0; // the peak resident memory
    std::string err;  // standard error
};

// Runs the tool with `args` through velmora-peak-memory, standard input and
// output the null device, standard error to a file in `scratch`.
Measured runMeasured(const std::vector<std::string>& args, const fs::path& scratch)
{
    const fs::path errPath = scratch / "stderr.txt";
    const fs::path resultPath = scratch / "peak.txt";
    std::vector<std::string> command{kPeakMemory, resultPath.string(), kTool};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, kPeakMemory.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Measured measured;
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child) {
        measured.err = "cannot run " + kPeakMemory;
        return measured;
    }
    measured.err = velmora::testing::readFile(errPath);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return measured;
    std::FILE* result = std::fopen(resultPath.c_str(), "r");
    if (!result || std::fscanf(result, "%d %ld", &measured.status, &measured.peakKiB) != 2)
        measured.err += "no result from " + kPeakMemory;
    if (result)
        std::fclose(result);
    fs::remove(errPath);
    fs::remove(resultPath);
    return measured;
}

// Writes a HEX file in pieces of about a megabyte, never whole in memory.
class StreamedHexFile {
public:
    explicit StreamedHexFile(const fs::path& path) : file_(std::fopen(path.c_str(), "wb")) {}
    ~StreamedHexFile() { close(); }
    StreamedHexFile(const StreamedHexFile&) = delete;
    StreamedHexFile& operator=(const StreamedHexFile&) = delete;

    bool opened() const { return file_ != nullptr; }
    std::uint64_t size() const { return written_ + out_.size(); }

    // `count` bytes at `address`, with an extended linear address record
    // where the data enters another 64 KiB.
    void data(std::uint32_t address, const std::uint8_t* bytes, unsigned count)
    {
        if (address >> 16 != base_) {
            base_ = address >> 16;
            const std::uint8_t upper[2] = {static_cast<std::uint8_t>(base_ >> 8), static_cast<std::uint8_t>(base_)};
            velmora::appendRecord(out_, velmora::RecordType::ExtendedLinearAddress, 0, upper, 2, "\r\n");
        }
        velmora::appendRecord(out_, velmora::RecordType::Data, static_cast<std::uint16_t>(address & 0xFFFF), bytes,
                              count, "\r\n");
        if (out_.size() > (1u << 20))
            flush();
    }

    void close()
    {
        if (!file_)
            return;
        out_ += ":00000001FF\r\n";
        flush();
        std::fclose(file_);
        file_ = nullptr;
    }

private:
    void flush()
    {
        written_ += std::fwrite(out_.data(), 1, out_.size(), file_);
        out_.clear();
    }

    std::FILE* file_;
    std::string out_;
    std::uint64_t written_ = 0;
    std::uint32_t base_ = ~0u;
};

std::uint8_t byteAt(std::uint32_t address)
{
    return static_cast<std::uint8_t>(address % 2 == 0 ? address * 7 : (address >> 5) & 0x3F);
}

struct Shape {
    const char* name;
    std::function<void(StreamedHexFile&)> write;
};

TEST(FlatMemory, PatchAndShowOfALargeFirmwareStayWithinAFewMegabytes)
{
    const Shape shapes[] = {
        // 32-byte records from 0000h on, the EEPROM area among them: about 64 MB of text.
        {"dense",
         [](StreamedHexFile& file) {
             std::uint8_t record[32];
             for (std::uint32_t address = 0; file.size() < 64'000'000; address += 32) {
                 for (unsigned i = 0; i < 32; ++i)
                     record[i] = byteAt(address + i);
                 file.data(address, record, 32);
             }
         }},
        // Four million one-byte records, a byte apart, over 8 MiB of addresses:
        // every record a jump in the bytes outside the EEPROM area.
        {"scattered",
         [](StreamedHexFile& file) {
             for (std::uint32_t address = 0; address < 8u << 20; address += 2) {
                 // The configuration word whole, as a firmware has it.
                 const std::uint8_t bytes[2] = {byteAt(address), byteAt(address + 1)};
                 file.data(address, bytes, address == 0x400E ? 2 : 1);
             }
         }},
    };
    const TempFolder folder;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const fs::path firmware = folder / "large.hex";
        const fs::path patched = folder / "patched.hex";
        {
            StreamedHexFile file(firmware);
            ASSERT_TRUE(file.opened());
            shape.write(file);
        }
        const auto firmwareSize = fs::file_size(firmware);
        ASSERT_GT(firmwareSize, 50'000'000u);

        const Measured patch = runMeasured(
            {"patch", utf8Path(firmware), "--phone", "1=79101234567", "-o", utf8Path(patched)}, folder.path());
        EXPECT_EQ(patch.status, 0) << patch.err;
        EXPECT_EQ(patch.err,
                  "velmora-eeprom: warning: phones 2-10 are still the placeholder 79160000000: no SMS "
                  "goes there, but whoever has that number can call the alarm for its status; set them "
                  "to one of the customer's numbers, such as phone 1's\n");
        EXPECT_LT(patch.peakKiB, kMemoryBoundKiB)
            << "patch took " << patch.peakKiB << " KiB for a file of " << firmwareSize / 1024 << " KiB";
        ASSERT_TRUE(fs::exists(patched));
        EXPECT_GT(fs::file_size(patched), firmwareSize - 4096);

        const Measured show = runMeasured({"show", utf8Path(patched)}, folder.path());
        EXPECT_EQ(show.status, 0) << show.err;
        EXPECT_LT(show.peakKiB, kMemoryBoundKiB)
            << "show took " << show.peakKiB << " KiB for a file of " << firmwareSize / 1024 << " KiB";
        std::printf("%s: %llu MB, patch %ld KiB, show %ld KiB\n", shape.name,
                    static_cast<unsigned long long>(firmwareSize / 1'000'000), patch.peakKiB, show.peakKiB);
        fs::remove(firmware);
        fs::remove(patched);
    }
}

} // namespace
