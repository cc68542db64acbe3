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
    /// The reason alone, without the path.
    const std::string &reason() const { return m_reason; }

private:
    std::string m_reason;
    std::filesystem::path m_path;
};

/// A save that failed, and what it left at the path.
class SaveError : public IoError
{
public:
    enum class Left {
        OldFile,    ///< The file is byte for byte as it was before the save.
        NoFile,     ///< There was no file and none was created.
        Unchanged,  ///< Nothing at the path was changed (what is there could not be told, or changed meanwhile).
        NewFileAside ///< The old file is gone; the complete new content is at aside().
    };

    SaveError(const std::string &reason, const std::filesystem::path &path, Left left,
              const std::filesystem::path &aside = {});

    Left left() const { return m_left; }
    const std::filesystem::path &aside() const { return m_aside; }

private:
    Left m_left;
    std::filesystem::path m_aside;
};

/// A save refused because the file on disk is no longer the one the caller read or checked
/// (another program changed, replaced, created or removed it meanwhile); nothing was changed.
class FileChangedError : public SaveError
{
public:
    /// note is added to the reason (such as a file the save could not remove).
    explicit FileChangedError(const std::filesystem::path &path, const std::string &note = {});
};

} // namespace tavro::formats
