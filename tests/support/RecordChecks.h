#pragma once
// Checks on records the module sent, as RecordingHost received them.
//
//   ExpectZeroExcept(record, {Field::Command, Field::Key});   // every other byte must be 0
//   EXPECT_TRUE(ComesBackUnchanged(host, record));             // the handler left every byte as it was
//   EXPECT_TRUE(SameRecord(answered, expected));               // byte for byte; names the first difference
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "tests/support/RecordingHost.h"

struct RecordField {
    size_t offset;
    size_t size;
};

namespace Field {
constexpr RecordField Arg{offsetof(ModuleCommand, arg), 8};
constexpr RecordField Kind{offsetof(ModuleCommand, kind), 4};
constexpr RecordField Command{offsetof(ModuleCommand, command), 4};
constexpr RecordField Key{offsetof(ModuleCommand, key), 4};
constexpr RecordField Value{offsetof(ModuleCommand, value), 8};
constexpr RecordField Data{offsetof(ModuleCommand, data), 4};
constexpr RecordField Hwnd{offsetof(ModuleCommand, hwnd), 4};
constexpr RecordField Context{offsetof(ModuleCommand, context), 4};
} // namespace Field

inline void ExpectZeroExcept(const ReceivedRecord& received, std::initializer_list<RecordField> fields)
{
    SCOPED_TRACE(received.command);
    for (size_t offset = 0; offset < sizeof(ModuleCommand); ++offset) {
        bool allowed = false;
        for (const RecordField& field : fields)
            allowed = allowed || (offset >= field.offset && offset < field.offset + field.size);
        if (!allowed) {
            EXPECT_EQ(received.bytes[offset], 0) << "byte 0x" << std::hex << offset;
        }
    }
}

inline ::testing::AssertionResult SameRecord(const ModuleCommand& actual, const ModuleCommand& expected)
{
    const auto* a = reinterpret_cast<const unsigned char*>(&actual);
    const auto* b = reinterpret_cast<const unsigned char*>(&expected);
    for (size_t offset = 0; offset < sizeof(ModuleCommand); ++offset)
        if (a[offset] != b[offset])
            return ::testing::AssertionFailure() << "byte 0x" << std::hex << offset << " is 0x" << int(a[offset])
                                                 << ", not 0x" << int(b[offset]);
    return ::testing::AssertionSuccess();
}

// Sends a copy of `record` to the module's handler and compares what comes back with what went.
inline ::testing::AssertionResult ComesBackUnchanged(const RecordingHost& host, const ModuleCommand& record)
{
    ModuleCommand sent = record;
    host.SendToModule(sent);
    return SameRecord(sent, record);
}
