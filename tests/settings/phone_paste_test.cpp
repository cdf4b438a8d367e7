// A phone number pasted in its written form, cleaned before the field's
// eleven-character limit applies.
#include <gtest/gtest.h>

#include "settings/phone_paste.h"

namespace velmora {
namespace {

TEST(PhonePasteTest, WrittenFormsBecomeDigits)
{
    struct Case {
        const char* pasted;
        const char* kept;
    };
    const Case cases[] = {
        {"+7 (910) 123-45-67", "79101234567"},
        {"8 910 123-45-67", "89101234567"},
        {"  +7\t910\xA0"
         "123\x96"
         "45\x97"
         "67\r\n",
         "79101234567"}, // tab, no-break space, en and em dash
        {"79101234567", "79101234567"},
        {"7+910", "7+910"},        // only a leading "+" goes
        {"+7 910 12a", "791012a"}, // a letter stays for the phone check to name
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        EXPECT_EQ(cleanPastedPhone(c.pasted), c.kept);
    }
}

} // namespace
} // namespace velmora
