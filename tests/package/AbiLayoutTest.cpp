// The layout the integration guide gives for what host and module share in place: TitlebarParams.title,
// libstdc++'s std::wstring in this 32-bit runtime, read from the bytes of a real object.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "libTitle/module/TitlebarParams.h"

namespace {

struct TitleBytes {
    const wchar_t* characters; // 0x14
    uint32_t length;           // 0x18
    uint32_t atBuffer;         // 0x1C: the first characters, or the capacity
};

TitleBytes Read(const TitlebarParams& params)
{
    TitleBytes bytes;
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&params);
    std::memcpy(&bytes.characters, raw + 0x14, 4);
    std::memcpy(&bytes.length, raw + 0x18, 4);
    std::memcpy(&bytes.atBuffer, raw + 0x1C, 4);
    return bytes;
}

TEST(AbiLayout, TheTitleIsAPointerALengthAndABufferOrCapacity)
{
    static_assert(sizeof(TitlebarParams) == 0x2C, "TitlebarParams is 44 bytes");
    static_assert(sizeof(std::wstring) == 24, "a wide string is 24 bytes");
    struct Case {
        const wchar_t* title;
        bool inline_; // up to 7 characters fit in the object with their NUL
    };
    const Case cases[] = {{L"", true}, {L"Seven c", true}, {L"Eight ch", false}, {L"libTitle Reference Host", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << std::wcslen(c.title));
        TitlebarParams params;
        params.title = c.title;
        const TitleBytes bytes = Read(params);
        const unsigned char* object = reinterpret_cast<const unsigned char*>(&params);
        EXPECT_EQ(bytes.characters, params.title.c_str());
        EXPECT_EQ(bytes.length, std::wcslen(c.title));
        if (c.inline_) {
            EXPECT_EQ(reinterpret_cast<const unsigned char*>(bytes.characters), object + 0x1C);
        } else {
            EXPECT_NE(reinterpret_cast<const unsigned char*>(bytes.characters), object + 0x1C);
            EXPECT_EQ(bytes.atBuffer, params.title.capacity());
        }
    }
}

} // namespace
