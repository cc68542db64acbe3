#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavro::interchange {

/// Why a translation is refused. The comment names the arguments a refusal carries, in order;
/// the editor words each kind in its interface language, tavro-def in English (what()).
enum class TranslationFault {
    Other,                ///< reason: a text of its own, shown as it is
    Unreadable,           ///< system reason, empty when there is none
    CannotOpen,           ///< - (the system gave no reason)
    ReadFailed,           ///< - (the system gave no reason)
    TooLarge,             ///< the most bytes
    OtherEncoding,        ///< UTF-16 or UTF-32, byte order ("little" or "big"), "mark" or empty
    ZeroStart,            ///< -
    NoTemporaryCopy,      ///< system reason
    EmptyFile,            ///< -
    QuoteFollowedByText,  ///< -
    QuoteNotClosed,       ///< -
    DuplicateColumn,      ///< column name
    NoIdColumn,           ///< -
    NoTargetColumn,       ///< -
    FieldCount,           ///< fields of the row, fields of the header row
    EmptyId,              ///< -
    IdNotWholeNumber,     ///< the ID as shown (control bytes as \xHH, at most 40 bytes)
    IdTwice,              ///< ID, line of its first row (empty when unknown)
    TooManyEntries,       ///< ID, the entry it would be, the most entries
    InvalidUtf8,          ///< field ("target" or "msgstr")
    UnfitCharacter,       ///< field, code point (U+1F3C1), the character in UTF-8
    PoSyntax,             ///< gettext's reason
    NotUtf8Charset,       ///< charset
    PoZeroByte,           ///< -
    PoDomain,             ///< the domain's name as written (quotes included)
    PoStringByte,         ///< the byte (0x00 or 0x04), its escape as written (may be empty)
    NoContext,            ///< -
    PluralForms,          ///< -
    PoUnfitByte,          ///< ID, the byte (0x00 or 0x04)
};

/// The English reason of a refusal, as tavro-def prints it.
std::string englishReason(TranslationFault fault, const std::vector<std::string> &arguments);

/// A translation that is refused: what for, with its arguments, and, when it is about one row,
/// the line of the translation file it starts on. what() is the reason in English.
class TranslationError : public std::runtime_error
{
public:
    TranslationError(TranslationFault fault, std::vector<std::string> arguments, std::size_t line = 0)
        : std::runtime_error(englishReason(fault, arguments))
        , m_fault(fault)
        , m_arguments(std::move(arguments))
        , m_line(line)
    {
    }
    /// A refusal worded by the thrower, the same in every language.
    explicit TranslationError(const std::string &reason, std::size_t line = 0)
        : TranslationError(TranslationFault::Other, {reason}, line)
    {
    }

    TranslationFault fault() const { return m_fault; }
    const std::vector<std::string> &arguments() const { return m_arguments; }
    /// 1-based line of the row at fault; 0 when the refusal concerns the whole file.
    std::size_t line() const { return m_line; }

private:
    TranslationFault m_fault;
    std::vector<std::string> m_arguments;
    std::size_t m_line;
};

} // namespace tavro::interchange
