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
// The width of each field is the record's own: pointers, handles and the context are 8 bytes in 64-bit processes.
#define LIBTITLE_TEST_FIELD(member) RecordField{offsetof(ModuleCommand, member), sizeof(ModuleCommand::member)}
constexpr RecordField Arg = LIBTITLE_TEST_FIELD(arg);
constexpr RecordField Kind = LIBTITLE_TEST_FIELD(kind);
constexpr RecordField Command = LIBTITLE_TEST_FIELD(command);
constexpr RecordField Key = LIBTITLE_TEST_FIELD(key);
constexpr RecordField Value = LIBTITLE_TEST_FIELD(value);
constexpr RecordField Data = LIBTITLE_TEST_FIELD(data);
constexpr RecordField Hwnd = LIBTITLE_TEST_FIELD(hwnd);
constexpr RecordField Context = LIBTITLE_TEST_FIELD(context);
#undef LIBTITLE_TEST_FIELD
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
