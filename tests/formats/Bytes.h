#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tavro::formats::test {

/// Four little-endian bytes of a signed 32-bit value.
std::string le32(std::int32_t value);

/// A text database file's bytes: count, reserved word, the (ID, start) slots, then the rest.
std::string rawTextDb(std::int32_t count, const std::vector<std::pair<std::int32_t, std::int32_t>> &slots,
                      const std::string &rest, std::int32_t reserved = 0);

/// The bytes of a string as the readers take them.
std::span<const std::uint8_t> asBytes(const std::string &bytes);

/// Whole-file helpers for the tests.
void writeFile(const std::filesystem::path &path, const std::string &bytes);
std::string readFile(const std::filesystem::path &path);

} // namespace tavro::formats::test
