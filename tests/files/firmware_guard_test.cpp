// Which existing file the settings lines or a sheet must not replace: the
// file as the writer would really replace it, read from the disk.
#include "files/firmware_guard.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/default_output.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tool/problem_words.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::utf8Path;

TEST(FirmwareGuard, RefusesAFirmwareWithWhatItHolds)
{
    const testing::TempFolder folder;
    const fs::path firmware = folder / "fw.hex";
    testing::writeFile(firmware, testing::kFirmware);

    const std::optional<FileError> refusal = firmwareReplacementRefusal(utf8Path(firmware));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->action, FileAction::NotWritten);
    EXPECT_EQ(refusal->problem, Problem::HoldsFirmware);
    EXPECT_EQ(refusal->path, utf8Path(firmware));
    EXPECT_EQ(refusal->details, (ProblemDetails{.address = 0x0000, .programMemory = true}));
    EXPECT_EQ(tool::englishText(*refusal),
              "not written '" + utf8Path(firmware) + "': it holds a firmware (program memory at 0000h)");

    // Data outside the EEPROM area but no program: said as such.
    testing::writeFile(firmware, ":02400E00213F50\n:00000001FF\n");
    const std::optional<FileError> other = firmwareReplacementRefusal(utf8Path(firmware));
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->details, (ProblemDetails{.address = 0x400E, .programMemory = false}));
    EXPECT_EQ(tool::englishText(*other),
              "not written '" + utf8Path(firmware) +
                  "': it holds HEX data outside the EEPROM area (at 400Eh) that is neither settings lines nor "
                  "an EEPROM read-back");
}

// What is not there, not a regular file or not HEX goes by the writer's
// own rules; the settings lines and a read-back may be replaced.
TEST(FirmwareGuard, LeavesEverythingElseToTheWriter)
{
    const testing::TempFolder folder;
    testing::writeFile(folder / "saved.txt", testing::fileBytes(testing::kDefaultLines));
    testing::writeFile(folder / "read-back.hex", testing::eepromReadBack(EepromBytes{}, true));
    testing::writeFile(folder / "notes.txt", "the firmware of last week\r\n");
    testing::writeFile(folder / "empty.hex", "");
    fs::create_directory(folder / "sub");
    for (const char* name : {"saved.txt", "read-back.hex", "notes.txt", "empty.hex", "sub", "missing.hex"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(firmwareReplacementRefusal(utf8Path(folder / name)).has_value());
    }
}

#ifndef _WIN32
// A link is judged by the file it leads to, the one a write would replace;
// a hard link's file is the same file under either name.
TEST(FirmwareGuard, JudgesTheFileALinkLeadsTo)
{
    const testing::TempFolder folder;
    testing::writeFile(folder / "fw.hex", testing::kFirmware);
    testing::writeFile(folder / "saved.txt", testing::fileBytes(testing::kDefaultLines));
    fs::create_symlink("fw.hex", folder / "link.hex");
    fs::create_symlink("link.hex", folder / "link-to-link.hex");
    fs::create_symlink("saved.txt", folder / "link-to-saved.txt");
    fs::create_hard_link(folder / "fw.hex", folder / "other-name.hex");
    for (const char* name : {"link.hex", "link-to-link.hex", "other-name.hex"}) {
        SCOPED_TRACE(name);
        const std::optional<FileError> refusal = firmwareReplacementRefusal(utf8Path(folder / name));
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->problem, Problem::HoldsFirmware);
        EXPECT_EQ(refusal->path, utf8Path(folder / name));
    }
    EXPECT_FALSE(firmwareReplacementRefusal(utf8Path(folder / "link-to-saved.txt")).has_value());
}

// A named pipe is not read (that would wait for a writer), nor is a
// standard stream that leads to a firmware: the writer refuses both.
TEST(FirmwareGuard, ReadsNoPipeOrStream)
{
    const testing::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.hex").c_str(), 0600), 0);
    EXPECT_FALSE(firmwareReplacementRefusal(utf8Path(folder / "pipe.hex")).has_value());

    testing::writeFile(folder / "fw.hex", testing::kFirmware);
    const int descriptor = ::open((folder / "fw.hex").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    EXPECT_FALSE(firmwareReplacementRefusal("/proc/self/fd/" + std::to_string(descriptor)).has_value());
    ::close(descriptor);
}
#endif

} // namespace
} // namespace velmora
