#pragma once

namespace tavro::formats {

/// While it lives, a write past the process's file-size limit fails with an error instead of a
/// signal ending the process; a default handling of that signal is put back afterwards. Saves
/// run under it so that a program that never called ignoreFileSizeSignal() is not killed mid-save.
class FileSizeSignalScope
{
public:
    FileSizeSignalScope() noexcept;
    ~FileSizeSignalScope();
    FileSizeSignalScope(const FileSizeSignalScope &) = delete;
    FileSizeSignalScope &operator=(const FileSizeSignalScope &) = delete;

private:
    bool m_changed = false;
};

} // namespace tavro::formats
