#pragma once

namespace tavro::formats {

/// Holds back the signals that would end the program half way through a save, while it lives:
/// a write past the file-size limit fails with an error instead (SIGXFSZ ignored), and the first
/// interrupt, hang-up or termination request waits until the save has finished or cleaned up,
/// then ends the program as it would have; a second one ends it at once. Only signals left to
/// their default handling are touched, and that handling is put back afterwards.
class SaveSignalScope
{
public:
    SaveSignalScope() noexcept;
    ~SaveSignalScope();
    SaveSignalScope(const SaveSignalScope &) = delete;
    SaveSignalScope &operator=(const SaveSignalScope &) = delete;

private:
    unsigned m_changed = 0; ///< One bit per signal whose handling this scope changed.
};

} // namespace tavro::formats
