// What a file may be written over: a device node is refused like a pipe,
// since a plain file would take its place.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/firmware_patch.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/folder_names.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unix_socket.h"
#include "tests/support/utf8_path.h"
#include "tool/problem_words.h"
#endif

namespace velmora {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using testing::utf8Path;

// Device nodes made in the scratch folder, never the system's own: were the
// refusal gone, only these would be replaced. The character device is a
// twin of /dev/null (1,3); the block device a loop device number (7,250)
// that nothing here opens.
TEST(WriteTarget, ADeviceIsNotReplacedByAPlainFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to make device nodes with mknod";
    const testing::TempFolder folder;
    const fs::path characterDevice = folder / "null";
    const fs::path blockDevice = folder / "loop";
    if (::mknod(characterDevice.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "mknod is not allowed here: " << std::strerror(errno);
    ASSERT_EQ(::mknod(blockDevice.c_str(), S_IFBLK | 0600, ::makedev(7, 250)), 0) << std::strerror(errno);
    const fs::path linkToDevice = folder / "link-to-null";
    fs::create_symlink(characterDevice, linkToDevice);
    const std::vector<std::string> before = testing::namesIn(folder.path());

    struct Case {
        fs::path path;
        fs::path device;
        fs::file_type type;
    };
    const Case cases[] = {
        {characterDevice, characterDevice, fs::file_type::character},
        {blockDevice, blockDevice, fs::file_type::block},
        {linkToDevice, characterDevice, fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8Path(c.path));
        const std::optional<FileError> error = writeFileAtomically(utf8Path(c.path), "data");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(tool::englishText(*error), "cannot write '" + utf8Path(c.path) + "': not a regular file");
        EXPECT_EQ(fs::symlink_status(c.device).type(), c.type);
        EXPECT_EQ(fs::symlink_status(linkToDevice).type(), fs::file_type::symlink);
        EXPECT_EQ(testing::namesIn(folder.path()), before);
    }

    // The window's and the tool's firmware copy goes through the same writer.
    const fs::path firmware = folder / "firmware.hex";
    testing::writeFile(firmware, testing::kFirmware);
    const FirmwarePatchResult patched = patchFirmwareFile(utf8Path(firmware), utf8Path(characterDevice), {});
    ASSERT_TRUE(patched.error);
    EXPECT_EQ(tool::englishText(*patched.error),
              "cannot write '" + utf8Path(characterDevice) + "': not a regular file");
    EXPECT_EQ(fs::symlink_status(characterDevice).type(), fs::file_type::character);
}

// A socket is no file to replace either; it needs no root.
TEST(WriteTarget, ASocketIsNotReplacedByAPlainFile)
{
    const testing::TempFolder folder;
    const fs::path socketPath = folder / "socket";
    std::optional<FileError> error;
    {
        const testing::BoundSocket socket(socketPath);
        if (!socket.bound())
            GTEST_SKIP() << "no socket can be bound to " << socketPath << " (too long a path for a socket's name?)";
        error = writeFileAtomically(utf8Path(socketPath), "data");
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(tool::englishText(*error), "cannot write '" + utf8Path(socketPath) + "': not a regular file");
    EXPECT_EQ(fs::symlink_status(socketPath).type(), fs::file_type::socket);
    EXPECT_EQ(testing::namesIn(folder.path()), std::vector<std::string>{"socket"});
}

#endif

} // namespace
} // namespace velmora
