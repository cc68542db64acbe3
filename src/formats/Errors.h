#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tavro::formats {

/// Base of every failure raised by the readers, writers and the save helper.
class DefinitionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A count that fails its plausibility test; its message is the plain "Error".
class PlausibilityError : public DefinitionError
{
public:
    PlausibilityError() : DefinitionError("Error") {}
};

/// An input/output failure: the system's or the reader's reason and the file's path.
class IoError : public DefinitionError
{
public:
    IoError(const std::string &reason, const std::filesystem::path &path);

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace tavro::formats
