#include <gtest/gtest.h>

#include <string>

#include "files/file_sha256.h"
#include "tests/support/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace velmora {
namespace {

using testing::TempFolder;
using testing::utf8Path;

TEST(FileSha256, IsTheStandardDigest)
{
    EXPECT_EQ(sha256Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    TempFolder folder;
    std::string large(200000, 'a');
    testing::writeFile(folder.path() / testing::pathFromUtf8("прошивка.hex"), large);
    const FileSha256 digest = fileSha256(utf8Path(folder.path() / testing::pathFromUtf8("прошивка.hex")));
    EXPECT_FALSE(digest.error);
    EXPECT_EQ(digest.digest, sha256Of(large));
    EXPECT_TRUE(fileSha256(utf8Path(folder.path() / testing::pathFromUtf8("нет.hex"))).error);
}

} // namespace
} // namespace velmora
