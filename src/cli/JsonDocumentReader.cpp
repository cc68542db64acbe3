#include "cli/JsonDocumentReader.h"

#include "cli/ImportError.h"
#include "formats/Cp1252.h"
#include "formats/FileKind.h"
#include "formats/TextDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace tavro::cli {

namespace {

[[noreturn]] void refuse(const std::string &message)
{
    throw ImportError(message);
}

std::string entryName(qsizetype index)
{
    return "entries[" + std::to_string(index) + "]";
}

std::string quoted(const QString &s)
{
    return "\"" + s.toStdString() + "\"";
}

void requireKnownKeys(const QJsonObject &object, std::initializer_list<const char *> known,
                      const std::string &where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isKnown = false;
        for (const char *key : known)
            isKnown = isKnown || it.key() == QLatin1String(key);
        if (!isKnown)
            refuse(where + " has an unknown key " + quoted(it.key()));
    }
}

// A JSON number as written, for messages: integers in full, anything else in shortest form.
std::string shownNumber(double value)
{
    if (std::trunc(value) == value && std::fabs(value) < 1e18)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// An integer value of the signed 32-bit range; refuses anything else naming `what`.
std::int32_t int32Of(const QJsonValue &value, const std::string &what)
{
    if (!value.isDouble())
        refuse(what + " is not an integer");
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d)
        refuse(what + " " + shownNumber(d) + " is not an integer");
    if (d < static_cast<double>(std::numeric_limits<std::int32_t>::min())
        || d > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        refuse(what + " " + shownNumber(d) + " is outside the signed 32-bit range");
    return static_cast<std::int32_t>(d);
}

std::string hexCode(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// The Windows-1252 bytes of a JSON string, refusing the first character the code page
// cannot hold (a lone surrogate included) by its position, counted from 1.
std::string bytesOf(const QString &text, const std::string &where)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    std::size_t position = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        ++position;
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const auto byte = QChar::isSurrogate(c) ? std::nullopt : formats::unicodeToCp1252(c);
        if (!byte)
            refuse(where + ": character " + std::to_string(position) + " of the text, "
                   + hexCode(c) + ", cannot be written in Windows-1252");
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

formats::Entry entryOf(const QJsonValue &value, qsizetype index, bool isText)
{
    const std::string where = entryName(index);
    if (!value.isObject())
        refuse(where + " is not an object");
    const QJsonObject object = value.toObject();
    formats::Entry entry;
    if (isText) {
        requireKnownKeys(object, {"id", "text"}, where);
        if (!object.contains(QLatin1String("id")))
            refuse(where + " has no \"id\"");
        entry.id = int32Of(object.value(QLatin1String("id")), where + ": id");
    } else {
        requireKnownKeys(object, {"text"}, where);
    }
    const QJsonValue text = object.value(QLatin1String("text"));
    if (text.isUndefined())
        refuse(where + " has no \"text\"");
    if (!text.isString())
        refuse(where + ": text is not a string");
    entry.text = bytesOf(text.toString(), where);
    return entry;
}

} // namespace

formats::Document documentFromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse("not valid JSON: " + error.errorString().toStdString() + " at byte "
               + std::to_string(error.offset));
    if (!parsed.isObject())
        refuse("the JSON document is not an object");
    const QJsonObject root = parsed.object();

    const QJsonValue kindValue = root.value(QLatin1String("kind"));
    if (!kindValue.isString())
        refuse("the JSON document has no \"kind\" string");
    const auto kind = formats::kindFromLiteral(kindValue.toString().toStdString());
    if (!kind)
        refuse("unknown kind " + quoted(kindValue.toString())
               + " (expected text, carindex or carcyclopedia)");
    const bool isText = *kind == formats::FileKind::Text;

    formats::Document document;
    document.kind = *kind;
    if (isText) {
        requireKnownKeys(root, {"kind", "entries"}, "the JSON document");
    } else {
        // The stride comes from the file written to; a stride given here must still be a number.
        requireKnownKeys(root, {"kind", "stride", "entries"}, "the JSON document");
        if (root.contains(QLatin1String("stride")))
            int32Of(root.value(QLatin1String("stride")), "stride");
    }

    const QJsonValue entriesValue = root.value(QLatin1String("entries"));
    if (!entriesValue.isArray())
        refuse("the JSON document has no \"entries\" array");
    const QJsonArray entries = entriesValue.toArray();
    if (isText && (entries.isEmpty() || entries.size() > formats::MaxTextEntries))
        refuse("a text database needs 1 to " + std::to_string(formats::MaxTextEntries)
               + " entries, the document has " + std::to_string(entries.size()));

    document.reserve(static_cast<std::size_t>(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const formats::Entry entry = entryOf(entries.at(i), i, isText);
        document.append(entry.id, entry.text);
    }
    return document;
}

} // namespace tavro::cli
