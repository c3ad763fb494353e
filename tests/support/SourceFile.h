#pragma once
// A file of the source tree, read whole, for the tests that hold the code against its documents: a test
// target that includes this defines LIBTITLE_SOURCE_DIR as the tree's root.
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// `relative` to the tree's root; empty when it cannot be read. Wine maps the Unix root to drive Z:.
inline std::string ReadSourceFile(const std::string& relative)
{
    std::ifstream file(std::string("Z:") + LIBTITLE_SOURCE_DIR + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace testsupport
