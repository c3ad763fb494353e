// The module's one table of translation keys against the catalogues it ships: each catalogue has a text
// for every key the module asks for, and no key that the module never asks for.
#include "libTitle/services/TranslationKeys.h"
#include "tests/support/SourceFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using testsupport::ReadSourceFile;

// The message IDs of a catalogue's source (one-line `msgid "..."` entries), but the header's empty one.
std::set<std::string> MessageIds(const std::string& catalogue)
{
    std::set<std::string> ids;
    std::istringstream lines(catalogue);
    std::string line;
    const std::string prefix = "msgid \"";
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1 || line.back() != '"')
            continue;
        std::string id;
        for (size_t i = prefix.size(); i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size())
                ++i;
            id += line[i];
        }
        if (!id.empty())
            ids.insert(id);
    }
    return ids;
}

// The module's keys as the catalogues spell them; every key is plain ASCII.
std::set<std::string> ModuleKeys()
{
    std::set<std::string> keys;
    for (const std::wstring& key : AllTranslationKeys()) {
        std::string narrow;
        for (wchar_t c : key) {
            EXPECT_LT(static_cast<unsigned>(c), 0x80u) << "a key outside ASCII";
            narrow += static_cast<char>(c);
        }
        keys.insert(narrow);
    }
    return keys;
}

} // namespace

TEST(TranslationKeys, EachShippedCatalogueHasATextForEveryKeyTheModuleAsksForAndNoOther)
{
    const std::set<std::string> keys = ModuleKeys();
    ASSERT_FALSE(keys.empty());
    for (const char* language : {"en", "de", "he"}) {
        SCOPED_TRACE(language);
        const std::string catalogue = ReadSourceFile(std::string("hostlibs/libI18n/po/") + language + "/Title.po");
        ASSERT_FALSE(catalogue.empty());
        const std::set<std::string> ids = MessageIds(catalogue);
        for (const std::string& key : keys)
            EXPECT_EQ(ids.count(key), 1u) << "no text for \"" << key << "\"";
        for (const std::string& id : ids)
            EXPECT_EQ(keys.count(id), 1u) << "\"" << id << "\" is no key the module asks for";
    }
}
