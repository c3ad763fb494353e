#pragma once
// Checks on records the module sent, as RecordingHost received them.
//
//   ExpectZeroExcept(record, {Field::Command, Field::Key});   // every other byte must be 0
#include <gtest/gtest.h>

#include <cstddef>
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
