#pragma once

#include <filesystem>
#include <string>

namespace tavro::formats::test {

/// A file held open by "another program" while the code under test works on it, opened with
/// the platform's own calls. On Windows it grants other openers only the given sharing; POSIX
/// has no share modes, so there the sharing is ignored and the file is simply opened.
class OtherHandle
{
public:
    enum Access { Read, ReadWrite };
    enum Share : unsigned { ShareNone = 0, ShareRead = 1, ShareWrite = 2, ShareDelete = 4 };

    OtherHandle(const std::filesystem::path &path, Access access, unsigned share);
    ~OtherHandle();
    OtherHandle(const OtherHandle &) = delete;
    OtherHandle &operator=(const OtherHandle &) = delete;

    /// Whether the open succeeded; when not, error() is the system's reason.
    bool isOpen() const;
    const std::string &error() const { return m_error; }
    /// The whole content as this handle sees it now.
    std::string readAll() const;

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    std::string m_error;
};

} // namespace tavro::formats::test
