// The layout the integration guide gives for what host and module share in place: TitlebarParams.title,
// libstdc++'s std::wstring in this runtime (32-bit or 64-bit), read from the bytes of a real object.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "libTitle/module/TitlebarParams.h"

namespace {

// Where the string object starts and how wide its words are: 24 bytes of 32-bit words at 0x14 in 32-bit
// processes, 32 bytes of 64-bit words at 0x18 (after 4 bytes of alignment) in 64-bit ones.
#if defined(_WIN64)
constexpr size_t kTitleAt = 0x18;
constexpr size_t kParamsSize = 0x38;
constexpr size_t kStringSize = 32;
#else
constexpr size_t kTitleAt = 0x14;
constexpr size_t kParamsSize = 0x2C;
constexpr size_t kStringSize = 24;
#endif
constexpr size_t kWord = sizeof(void*);

struct TitleBytes {
    const wchar_t* characters; // kTitleAt
    size_t length;             // kTitleAt + one word
    size_t atBuffer;           // kTitleAt + two words: the first characters, or the capacity
};

TitleBytes Read(const TitlebarParams& params)
{
    TitleBytes bytes;
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&params);
    std::memcpy(&bytes.characters, raw + kTitleAt, kWord);
    std::memcpy(&bytes.length, raw + kTitleAt + kWord, kWord);
    std::memcpy(&bytes.atBuffer, raw + kTitleAt + 2 * kWord, kWord);
    return bytes;
}

TEST(AbiLayout, TheTitleIsAPointerALengthAndABufferOrCapacity)
{
    static_assert(sizeof(TitlebarParams) == kParamsSize, "TitlebarParams as the guide gives it");
    static_assert(sizeof(std::wstring) == kStringSize, "the wide string as the guide gives it");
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
            EXPECT_EQ(reinterpret_cast<const unsigned char*>(bytes.characters), object + kTitleAt + 2 * kWord);
        } else {
            EXPECT_NE(reinterpret_cast<const unsigned char*>(bytes.characters), object + kTitleAt + 2 * kWord);
            EXPECT_EQ(bytes.atBuffer, params.title.capacity());
        }
    }
}

} // namespace
