// The fingerprint a printed sheet and a file are matched by, against
// values worked out with Python's zlib.crc32.
#include <gtest/gtest.h>

#include "settings/fingerprint.h"
#include "tests/support/every_value_changed.h"

namespace velmora {
namespace {

TEST(Fingerprint, IsTheCrc32OfTheEepromBytes)
{
    EXPECT_EQ(fingerprintOf(Configuration{}), testing::kDefaultFingerprint);
    EXPECT_EQ(fingerprintOf(testing::everyValueChanged()), testing::kEveryValueChangedFingerprint);
    EXPECT_EQ(fingerprintText(0x0000ABCDu), "0000ABCD");
}

} // namespace
} // namespace velmora
