#include "interchange/PoCatalog.h"

#include "interchange/FileBytes.h"
#include "interchange/FileEncoding.h"
#include "interchange/PoScan.h"
#include "interchange/TemporaryCopy.h"
#include "interchange/TranslationError.h"

#include <gettext-po.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace tavro::interchange {

namespace {

// The library's error handler carries no context, so the first error of the read in
// progress is kept here (reads run on one thread at a time).
struct FirstError
{
    bool set = false;
    std::string reason;
    std::size_t line = 0;
};
thread_local FirstError *currentError = nullptr;

// A fatal error must not return into the library; it unwinds to loadPoCatalog.
struct FatalPoError
{
};

void recordError(int severity, const char *filename, std::size_t lineno, const char *text)
{
    if (severity == PO_SEVERITY_WARNING || !currentError)
        return;
    if (!currentError->set) {
        currentError->set = true;
        currentError->reason = text ? text : "unreadable";
        while (!currentError->reason.empty() && currentError->reason.back() == '\n')
            currentError->reason.pop_back();
        if (filename && lineno != static_cast<std::size_t>(-1))
            currentError->line = lineno;
    }
    if (severity == PO_SEVERITY_FATAL_ERROR)
        throw FatalPoError{};
}

void onError(int severity, po_message_t, const char *filename, std::size_t lineno, std::size_t,
             int, const char *text)
{
    recordError(severity, filename, lineno, text);
}

void onError2(int severity, po_message_t, const char *filename1, std::size_t lineno1, std::size_t,
              int, const char *text1, po_message_t, const char *, std::size_t, std::size_t, int,
              const char *)
{
    // The first place is the one at fault (a duplicate); the second is where it was first met.
    recordError(severity, filename1, lineno1, text1);
}

const po_xerror_handler Handler{onError, onError2};

struct FileFree
{
    void operator()(po_file_t file) const { po_file_free(file); }
};
struct IteratorFree
{
    void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};

bool startsKeyword(std::string_view line, std::string_view keyword)
{
    if (!line.starts_with(keyword) || line.size() == keyword.size())
        return false;
    const char next = line[keyword.size()];
    return next == ' ' || next == '\t' || next == '"';
}

} // namespace

std::vector<std::size_t> poEntryLines(std::string_view text)
{
    std::vector<std::size_t> lines;
    std::size_t pendingContext = 0;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++number;
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (startsKeyword(line, "msgctxt")) {
            pendingContext = number;
        } else if (startsKeyword(line, "msgid")) {
            lines.push_back(pendingContext ? pendingContext : number);
            pendingContext = 0;
        }
        start = end + 1;
    }
    return lines;
}

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The PO text without a byte order mark, once it passed the checks gettext's reader lacks.
std::string_view checkedPoText(std::string_view text)
{
    checkUtf8Start(text);
    // The reader takes a byte order mark for a syntax error; it adds no line.
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    scanPoText(text);
    return text;
}

// Checked PO text copied for gettext's reader, which reads by file name only: the bytes are
// read once (a pipe cannot be read twice) and need not be held while the reader runs.
struct PreparedPo
{
    explicit PreparedPo(std::string_view checked) : lines(poEntryLines(checked)), copy(checked) {}

    // The entries' lines come from the text itself; the library does not keep them.
    std::vector<std::size_t> lines;
    TemporaryCopy copy;
};

void visitPrepared(const PreparedPo &prepared, const std::function<void(const PoMessageView &)> &visit)
{
    const std::vector<std::size_t> &lines = prepared.lines;
    FirstError error;
    currentError = &error;
    std::unique_ptr<po_file, FileFree> file;
    try {
        file.reset(po_file_read(prepared.copy.narrowName().c_str(), &Handler));
    } catch (const FatalPoError &) {
    }
    currentError = nullptr;
    if (error.set)
        throw TranslationError(TranslationFault::PoSyntax, {error.reason}, error.line);
    if (!file)
        throw TranslationError(TranslationFault::Unreadable, {std::strerror(errno)});

    std::unique_ptr<struct po_message_iterator, IteratorFree> iterator(po_message_iterator(file.get(), nullptr));
    std::size_t index = 0;
    const auto view = [](const char *text) { return text ? std::string_view(text) : std::string_view(); };
    while (po_message_t message = po_next_message(iterator.get())) {
        PoMessageView read;
        if (const char *context = po_message_msgctxt(message))
            read.context = context;
        read.msgid = view(po_message_msgid(message));
        read.plural = po_message_msgid_plural(message) != nullptr;
        read.msgstr = view(read.plural ? po_message_msgstr_plural(message, 0) : po_message_msgstr(message));
        read.extractedComments = view(po_message_extracted_comments(message));
        read.fuzzy = po_message_is_fuzzy(message) != 0;
        read.obsolete = po_message_is_obsolete(message) != 0;
        if (!read.obsolete && index < lines.size())
            read.line = lines[index++];
        visit(read);
    }
}

} // namespace

void visitPoCatalog(const std::filesystem::path &path,
                    const std::function<void(const PoMessageView &)> &visit,
                    const std::function<void(std::size_t)> &sized)
{
    std::optional<PreparedPo> prepared;
    {
        const FileBytes bytes = readFileBytes(path);
        prepared.emplace(checkedPoText(bytes.view()));
        if (sized)
            sized(bytes.view().size());
    }
    visitPrepared(*prepared, visit);
}

std::vector<PoMessage> loadPoCatalog(const std::filesystem::path &path)
{
    std::vector<PoMessage> messages;
    visitPoCatalog(path, [&messages](const PoMessageView &read) { messages.push_back(PoMessage::copyOf(read)); });
    return messages;
}

PoMessageView::PoMessageView(const PoMessage &message)
    : msgid(message.msgid), msgstr(message.msgstr), extractedComments(message.extractedComments),
      fuzzy(message.fuzzy), obsolete(message.obsolete), plural(message.plural), line(message.line)
{
    if (message.context)
        context = *message.context;
}

PoMessage PoMessage::copyOf(const PoMessageView &view)
{
    PoMessage message;
    if (view.context)
        message.context = std::string(*view.context);
    message.msgid = view.msgid;
    message.msgstr = view.msgstr;
    message.extractedComments = view.extractedComments;
    message.fuzzy = view.fuzzy;
    message.obsolete = view.obsolete;
    message.plural = view.plural;
    message.line = view.line;
    return message;
}

} // namespace tavro::interchange
