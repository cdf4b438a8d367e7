// What is read as an input file: anything but a regular file is refused at
// once, before a byte is read, named with what it is.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <filesystem>
#include <string>

#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "files/input_file.h"
#include "tests/support/file_io.h"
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

// The system's own devices, only read: /dev/zero would give bytes for good,
// /dev/null none. A socket is made in a scratch folder.
TEST(InputFile, DevicesAndSocketsAreRefusedAtOnce)
{
    const testing::TempFolder folder;
    const fs::path socketPath = folder / "socket";
    const testing::BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());

    struct Case {
        std::string path;
        std::string kind;
    };
    const Case cases[] = {
        {"/dev/zero", "a device"},
        {"/dev/null", "a device"},
        {utf8Path(socketPath), "a socket"},
    };
    const fs::path output = folder / "patched.hex";
    testing::writeFile(output, "old contents");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (!fs::exists(fs::path(c.path)))
            continue;
        const std::string message = "cannot read '" + c.path + "': it is " + c.kind + ", not a regular file";

        const InputFile file(c.path);
        ASSERT_TRUE(file.error());
        EXPECT_EQ(tool::englishText(*file.error()), message);
        EXPECT_EQ(file.error()->problem, Problem::NotRegularFile);

        // Loading settings and patching a firmware say the same.
        const SettingsFileReading settings = readSettingsFile(c.path);
        ASSERT_TRUE(settings.error);
        EXPECT_EQ(tool::englishText(*settings.error), message);
        const FirmwarePatchResult patched = patchFirmwareFile(c.path, utf8Path(output), Configuration{});
        ASSERT_TRUE(patched.error);
        EXPECT_EQ(tool::englishText(*patched.error), message);
        EXPECT_EQ(testing::readFile(output), "old contents");
    }
}

#endif

} // namespace
} // namespace velmora
