#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tavro::test {

/// Runs body in a child process whose address space is limited to the given bytes and
/// returns its exit status (a child ended by a signal or an abort counts as 255). Nothing
/// where the platform has no such limit or a sanitizer reserves the address space.
std::optional<int> exitStatusUnderMemoryLimit(std::int64_t bytes, const std::function<int()> &body);

} // namespace tavro::test
