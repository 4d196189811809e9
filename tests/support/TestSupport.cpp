/*
 * Gives tests a temporary folder, whole-file access and environment changes. The two guard classes
 * undo their work in their destructors, so what they cover lasts as long as the object.
 */
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace orvtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvtest-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself, which is why that string is
    // kept as the path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    _szPath = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which in a destructor would end
    // the program.
    std::filesystem::remove_all(_szPath, ec);
}

bool writeFile(const std::string &path, const void *data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

bool writeFile(const std::string &path, const std::string &text) {
    return writeFile(path, text.data(), text.size());
}

std::vector<uint8_t> readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::string &path) {
    std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void setEnv(const char *name, const std::string &value) {
    setenv(name, value.c_str(), 1);
}

SavedEnv::SavedEnv(const char *name) : _szName(name) {
    const char *value = getenv(name);
    // Tells a variable set to an empty text from one not set, which the destructor must unset.
    _bSet = value != nullptr;
    _szValue = value ? value : "";
}

SavedEnv::~SavedEnv() {
    if (_bSet)
        setenv(_szName.c_str(), _szValue.c_str(), 1);
    else
        unsetenv(_szName.c_str());
}

} // namespace orvtest
