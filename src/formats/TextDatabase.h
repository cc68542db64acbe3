#pragma once

#include "Document.h"
#include "FileHandle.h"
#include "ReadOptions.h"
#include "TextStream.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tavro::formats {

/// Most entries a text database may hold when read.
inline constexpr std::int32_t MaxTextEntries = 9999;

/// Parses the bytes of a text database file; throws PlausibilityError or IoError (path for messages).
Document parseText(std::span<const std::uint8_t> content, const std::filesystem::path &path = {});
/// Takes every entry of a text database file whose bytes the document holds (built over them,
/// with no entries yet) as a slot into them, so the bytes are held once; throws as parseText.
void addTextSlots(Document &document, const std::filesystem::path &path = {});

/// The exact bytes of a text database file holding the document's entries.
std::string serializeText(const Document &document);

/// The size of the text database file holding the document's entries; throws IoError when it
/// would not fit the format's signed 32-bit fields (path for messages).
std::size_t textFileSize(const Document &document, const std::filesystem::path &path = {});

/// Writes the bytes serializeText gives into the file from its start, in pieces, never whole in
/// memory; throws IoError, before anything is written when the file would be too large (path
/// for messages).
void writeTextFile(const Document &document, FileHandle &file, const std::filesystem::path &path = {});

/// Runs the reader's checks on a text database file from its count and table alone, without
/// reading the texts, and returns the entry count; throws as readtext does.
std::size_t checktext(const std::filesystem::path &path, const ReadOptions &options = {});

/// Reads a text database file; throws PlausibilityError or IoError, also when the file changed
/// (its identity: size, time, inode) while it was read. Every reader takes the same options.
Document readtext(const std::filesystem::path &path, const ReadOptions &options = {});

/// Reads a text database file as readtext does, handing its entries to `to` in file order
/// while holding only the table and a piece of the texts at a time. Every check on the count
/// and the table comes before the first entry; a file cut short meanwhile throws IoError
/// after some entries have been handed over.
void streamtext(const std::filesystem::path &path, TextStream &to, const ReadOptions &options = {});

/// Writes the document as a text database file, creating or replacing it (see saveDocument).
void savetext(const std::filesystem::path &path, const Document &document);

} // namespace tavro::formats
