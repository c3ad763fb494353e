// The guide and the README describe the link's commands from the same facts as the command table:
// every command in its direction's table, in the registration order, and no name the table lacks.
#include "libTitle/module/ModuleCommand.h"
#include "tests/support/SourceFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadSourceFile;

// The lines of `text` from the first line that starts with `heading` up to the next blank line after
// the table that follows it.
std::string TableAfter(const std::string& text, const std::string& heading)
{
    // The leading line end ties the heading to the start of a line, so the same words inside a
    // sentence do not match. A heading on the very first line is not found.
    const size_t start = text.find("\n" + heading);
    if (start == std::string::npos)
        return std::string();
    const size_t table = text.find("\n|", start);
    if (table == std::string::npos)
        return std::string();
    const size_t end = text.find("\n\n", table);
    return text.substr(table, end == std::string::npos ? std::string::npos : end - table);
}

// The command names in the first column of each table row, one set entry per name.
std::set<std::string> NamesInFirstColumn(const std::string& table)
{
    // The greedy tail takes the whole name, so a longer command is not counted as a shorter one
    // that begins it.
    static const std::regex name("LIB(TITLE|PLATFORM)_COMMAND_[A-Z][A-Z_]*");
    std::set<std::string> names;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        // Drops the empty first line, which is there because the table text starts at the line end
        // before its first row.
        if (line.size() < 2 || line[0] != '|')
            continue;
        // The count leaves out both bars: in "| `A` | x |" the second bar is at 6, so five
        // characters from position 1 are taken. Without a second bar the rest of the line is used.
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(first.begin(), first.end(), name), end; it != end; ++it)
            names.insert(it->str());
    }
    return names;
}

// The direction is a bit mask, so a command that goes both ways is listed under either direction.
std::set<std::string> TableNames(unsigned direction)
{
    std::set<std::string> names;
    for (const ModuleCommandInfo& info : kModuleCommands)
        if (info.direction & direction)
            names.insert(info.name);
    return names;
}

// One string per set lets a failure print both lists whole. Sets are sorted, so the order of rows
// in a document does not matter here.
std::string Joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}

} // namespace

TEST(CommandTableDocs, TheGuideListsEachCommandUnderItsDirection)
{
    const std::string guide = ReadSourceFile("docs/integrating.md");
    ASSERT_FALSE(guide.empty());
    EXPECT_EQ(Joined(NamesInFirstColumn(TableAfter(guide, "Host to module"))), Joined(TableNames(kToModule)));
    EXPECT_EQ(Joined(NamesInFirstColumn(TableAfter(guide, "Module to host"))), Joined(TableNames(kToHost)));
}

TEST(CommandTableDocs, TheReadmeListsEachCommandWithItsDirection)
{
    const std::string readme = ReadSourceFile("README.md");
    ASSERT_FALSE(readme.empty());
    const std::string table = TableAfter(readme, "### Commands");
    ASSERT_FALSE(table.empty());
    std::set<std::string> listed;
    std::istringstream lines(table);
    static const std::regex name("LIB(TITLE|PLATFORM)_COMMAND_[A-Z][A-Z_]*");
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        // Starts after the leading bar and cuts at each later one: "| A | B |" gives " A " and " B
        // ". Text after the last bar is dropped, and a line without bars gives no cells.
        for (size_t at = 1, next; at < line.size() && (next = line.find('|', at)) != std::string::npos; at = next + 1)
            cells.push_back(line.substr(at, next - at));
        if (cells.size() < 2)
            continue;
        for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), name), end; it != end; ++it) {
            const ModuleCommandInfo* info = FindModuleCommand(it->str().c_str());
            ASSERT_NE(info, nullptr) << it->str() << " is no command of the table";
            const char* direction = info->direction == kBothWays   ? "both"
                                    : info->direction == kToModule ? "host → module"
                                                                   : "module → host";
            // A byte search, so the arrow in the README must be encoded as it is in this source.
            EXPECT_NE(cells[1].find(direction), std::string::npos) << it->str() << ": " << cells[1];
            listed.insert(it->str());
        }
    }
    // Catches commands that the README leaves out; the loop above can only catch wrong or unknown
    // ones.
    EXPECT_EQ(Joined(listed), Joined(TableNames(kBothWays)));
}

TEST(CommandTableDocs, TheGuideGivesTheRegistrationOrderAndNamesNoOtherCommand)
{
    const std::string guide = ReadSourceFile("docs/integrating.md");
    ASSERT_FALSE(guide.empty());
    // "... in this order: `LIBTITLE_COMMAND_CREATE_TITLEBAR`, `_CHANGE_SIZE`, ... ." with the prefix
    // left out after the first name.
    const size_t order = guide.find("this order: `LIBTITLE_COMMAND_");
    ASSERT_NE(order, std::string::npos);
    // The sentence ends at the first full stop followed by a space, so later names in the guide do
    // not join the list.
    const std::string sentence = guide.substr(order, guide.find(". ", order) - order);
    std::vector<std::string> documented;
    // The second group holds the part after the prefix, so `LIBTITLE_COMMAND_CREATE_TITLEBAR` and
    // the short `_CHANGE_SIZE` both become full names when the prefix is put in front.
    static const std::regex token("`(LIBTITLE_COMMAND)?(_[A-Z_]+)`");
    for (std::sregex_iterator it(sentence.begin(), sentence.end(), token), end; it != end; ++it)
        documented.push_back(std::string("LIBTITLE_COMMAND") + (*it)[2].str());
    // Vectors rather than sets: here the order counts, and a name given twice is a difference.
    std::vector<std::string> registered;
    for (const ModuleCommandInfo& info : kModuleCommands)
        if (info.registered)
            registered.push_back(info.name);
    EXPECT_EQ(documented, registered);

    // Searches the whole text, prose included. Shortened names such as `_CHANGE_SIZE` do not
    // match, as the pattern needs the full prefix.
    static const std::regex name("LIB(TITLE|PLATFORM)_COMMAND_[A-Z][A-Z_]*");
    for (const char* file : {"docs/integrating.md", "README.md"}) {
        const std::string text = ReadSourceFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it)
            EXPECT_NE(FindModuleCommand(it->str().c_str()), nullptr) << file << " names " << it->str();
    }
}
