/*
 * Feeds a ModuleRegistry hand-built command records and checks which it keeps: a record of kind 1
 * with a name gets an entry, and a repeated name updates that entry in place.
 */
#include "titlehost/ModuleRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ModuleCommand Registration(const char* name, uint32_t kind, uint32_t context)
{
    ModuleCommand record;
    std::memset(&record, 0, sizeof(record));
    record.command = name;
    record.kind = kind;
    record.context = context;
    return record;
}

TEST(ModuleRegistry, KeepsRegistrationRecordsOnlyOncePerName)
{
    ModuleRegistry registry;
    registry.Add(Registration("A", 1, 5));
    registry.Add(Registration("B", 1, 5));
    registry.Add(Registration("C", 0, 5));     // not a registration
    registry.Add(Registration(nullptr, 1, 5)); // no name
    registry.Add(Registration("A", 1, 9));     // announced again
    // Five calls leave two entries: the second A turns context 5 into 9 but keeps its place ahead
    // of B.
    ASSERT_EQ(registry.All().size(), 2u);
    EXPECT_EQ(registry.All()[0].name, "A");
    EXPECT_EQ(registry.All()[0].context, 9u);
    EXPECT_EQ(registry.All()[1].name, "B");
    ASSERT_NE(registry.Find("B"), nullptr);
    EXPECT_EQ(registry.Find("B")->kind, 1u);
    EXPECT_EQ(registry.Find("C"), nullptr);
}

} // namespace
