/*
 * Turns a refusal's kind and its string arguments into the English sentence that becomes what() of
 * a TranslationError. Each kind reads its arguments at fixed positions, as the enumeration lists
 * them. Optional parts, such as a byte order mark, an escape or a first line, appear only when
 * their argument is nonempty.
 */
#include "interchange/TranslationError.h"

namespace tavro::interchange {

std::string englishReason(TranslationFault fault, const std::vector<std::string> &arguments)
{
    // A missing argument reads as empty rather than failing while a refusal is reported.
    const auto arg = [&arguments](std::size_t i) { return i < arguments.size() ? arguments[i] : std::string(); };
    switch (fault) {
    case TranslationFault::Other:
    case TranslationFault::PoSyntax:
        // Both kinds carry a finished text, Other the thrower's own wording and PoSyntax gettext's
        // reason, so it is shown as it is.
        return arg(0);
    case TranslationFault::Unreadable:
        // With no system reason the sentence stops at "cannot be read" rather than ending in a
        // colon.
        return arg(0).empty() ? "cannot be read" : "cannot be read: " + arg(0);
    case TranslationFault::CannotOpen:
        return "cannot be read: cannot be opened";
    case TranslationFault::ReadFailed:
        return "cannot be read: a read failed";
    case TranslationFault::TooLarge:
        return "the file holds more than " + arg(0) + " bytes, more than a translation of any text database can";
    case TranslationFault::OtherEncoding:
        // Example: {"UTF-16", "little", "mark"} gives "the file is in UTF-16 (little-endian, with
        // a byte order mark), not UTF-8; save it as UTF-8". Any nonempty third argument adds the
        // mark; its wording is never read.
        return "the file is in " + arg(0) + " (" + arg(1) + "-endian"
               + (arg(2).empty() ? "" : ", with a byte order mark") + "), not UTF-8; save it as UTF-8";
    case TranslationFault::ZeroStart:
        return "the file begins with a zero byte, which no text in UTF-8 does; it is not a text file";
    case TranslationFault::NoTemporaryCopy:
        return "cannot be read: no temporary copy for the PO reader could be made: " + arg(0);
    case TranslationFault::PoZeroByte:
        return "a zero byte, which a PO file cannot hold";
    case TranslationFault::PoDomain:
        return "domain " + arg(0)
               + ": only the default domain is read, so the entries after this line would be left out; remove the line";
    case TranslationFault::PoStringByte:
        // The closing clause depends on the exact text "0x00"; any other byte, such as "0x04",
        // gets the msgctxt wording. With {"0x04", ""} the parenthesised escape is left out.
        return "a string holds a " + arg(0) + " byte" + (arg(1).empty() ? "" : " (" + arg(1) + ")")
               + ", which a PO file cannot carry ("
               + (arg(0) == "0x00" ? "gettext would cut the text there" : "gettext keeps it to part msgctxt from msgid")
               + "); translate such a text in CSV";
    case TranslationFault::EmptyFile:
        return "the file is empty; it needs a header row with ID and Target columns";
    case TranslationFault::QuoteFollowedByText:
        return "a quoted field is followed by text before the next separator; quotes inside a field "
               "are doubled";
    case TranslationFault::QuoteNotClosed:
        return "a quoted field is not closed";
    case TranslationFault::DuplicateColumn:
        return "the header row has two " + arg(0) + " columns";
    case TranslationFault::NoIdColumn:
        return "the header row has no ID column";
    case TranslationFault::NoTargetColumn:
        return "the header row has no Target column";
    case TranslationFault::FieldCount:
        return "the row has " + arg(0) + " fields, the header row " + arg(1);
    case TranslationFault::EmptyId:
        return "the ID is empty";
    case TranslationFault::IdNotWholeNumber:
        return "the ID \"" + arg(0) + "\" is not a whole number from -2147483648 to 2147483647";
    case TranslationFault::IdTwice:
        return "ID " + arg(0) + " comes again" + (arg(1).empty() ? "" : " (first on line " + arg(1) + ")");
    case TranslationFault::TooManyEntries:
        return "ID " + arg(0) + " would be entry " + arg(1) + "; a text database holds at most " + arg(2);
    case TranslationFault::InvalidUtf8:
        return "the " + arg(0) + " is not valid UTF-8";
    case TranslationFault::UnfitCharacter:
        return "the " + arg(0) + " holds " + arg(1) + " (" + arg(2) + "), which Windows-1252 cannot hold";
    case TranslationFault::NotUtf8Charset:
        return "the file is in " + arg(0) + ", not UTF-8; save it as UTF-8 (msgconv -t UTF-8 converts it)";
    case TranslationFault::NoContext:
        return "the entry has no msgctxt; it must hold the ID";
    case TranslationFault::PluralForms:
        return "the entry has plural forms, which a text database does not have";
    case TranslationFault::PoUnfitByte:
        return "ID " + arg(0) + ": the text holds a " + arg(1)
               + " byte, which a PO file cannot carry; export as CSV instead";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it falls
    // back to the first argument, as Other does.
    return arg(0);
}

} // namespace tavro::interchange
