#pragma once
// Captures what is written to std::cout while it lives. The module shares the test's C++ runtime DLL,
// so its std::cout is this one and its output lands here too.
//
//   CoutCapture out;
//   ... code under test ...
//   EXPECT_EQ(out.Text(), "Pressed One\n");
#include <iostream>
#include <sstream>
#include <string>

class CoutCapture {
public:
    CoutCapture() : m_previous(std::cout.rdbuf(m_buffer.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(m_previous); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string Text() const { return m_buffer.str(); }
    void Clear() { m_buffer.str(std::string()); }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};
