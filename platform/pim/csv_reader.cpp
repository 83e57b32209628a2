#include "platform/pim/csv_reader.h"

#include <QStringDecoder>

#include <csv.h>

#include <algorithm>

namespace {

// Windows-1252 at 0x80..0x9F; the five bytes it leaves open stand for themselves, as browsers
// read them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QByteArray FromWindows1252(QByteArrayView bytes) {
    Text text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text.toUtf8();
}

QByteArray FromUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decode(encoding, QStringConverter::Flag::Stateless);
    return Text(decode(bytes)).toUtf8();
}

bool ValidUtf8(QByteArrayView bytes) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const Text text = decode(bytes);
    return !decode.hasError();
}

// The state of one Split: libcsv hands fields and ends of records to plain functions.
struct CSplitter {
    std::vector<CCsvRecord>* records;
    CCsvRecord current;
    int line = 1;      // the line the parser is on
    int startLine = 1; // where the current record began
    bool afterCr = false;
    int limit = -1;
    bool full = false;
    int ends = 0; // record ends reported, blank lines among them

    static void OnField(void* data, std::size_t size, void* self) {
        auto* s = static_cast<CSplitter*>(self);
        const char* bytes = static_cast<const char*>(data);
        if (s->current.fields.isEmpty())
            s->current.line = s->startLine;
        s->current.fields.append(Text::fromUtf8(bytes, static_cast<qsizetype>(size)));
        // Line breaks inside quotes count as lines of the file.
        for (std::size_t i = 0; i < size; ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n')))
                ++s->line;
        s->afterCr = false;
    }

    static void OnRecordEnd(int terminator, void* self) {
        auto* s = static_cast<CSplitter*>(self);
        ++s->ends;
        // CR LF is one line break; libcsv reports each of its two characters.
        const bool secondHalf = terminator == '\n' && s->afterCr && s->current.fields.isEmpty();
        s->afterCr = terminator == '\r';
        if (!secondHalf && terminator != -1)
            ++s->line;
        s->startLine = s->line;
        const bool blank = std::all_of(s->current.fields.cbegin(), s->current.fields.cend(),
                                       [](const Text& f) { return f.isEmpty(); });
        if (!blank && !s->full) {
            s->records->push_back(std::move(s->current));
            s->full = s->limit >= 0 && static_cast<int>(s->records->size()) >= s->limit;
        }
        s->current = CCsvRecord();
    }
};

// Only the space character is trimmed around unquoted values: a tab may be the delimiter.
int IsSpace(unsigned char c) {
    return c == ' ' ? 1 : 0;
}

// A handle for one parse.
class CParser {
public:
    CParser() : m_ok(csv_init(&m_parser, CSV_REPALL_NL) == 0) {}
    ~CParser() {
        if (m_ok)
            csv_free(&m_parser);
    }
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;
    bool Ok() const { return m_ok; }
    csv_parser* Get() { return &m_parser; }

private:
    csv_parser m_parser{};
    bool m_ok;
};

} // namespace

QByteArray CCsvReader::ToUtf8(const QByteArray& bytes, CCsvEncoding* encoding) {
    CCsvEncoding found = CCsvEncoding::Utf8;
    QByteArray out;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        found = CCsvEncoding::Utf8Bom;
        // A file that says UTF-8 is read as UTF-8: a bad byte becomes U+FFFD.
        const QByteArrayView rest = QByteArrayView(bytes).sliced(3);
        out = ValidUtf8(rest) ? rest.toByteArray() : Text::fromUtf8(rest).toUtf8();
    } else if (bytes.startsWith("\xFF\xFE")) {
        found = CCsvEncoding::Utf16Le;
        out = FromUtf16(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16LE);
    } else if (bytes.startsWith("\xFE\xFF")) {
        found = CCsvEncoding::Utf16Be;
        out = FromUtf16(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16BE);
    } else if (ValidUtf8(bytes)) {
        out = bytes;
    } else {
        found = CCsvEncoding::Windows1252;
        out = FromWindows1252(bytes);
    }
    if (encoding)
        *encoding = found;
    return out;
}

bool CCsvReader::Split(const QByteArray& utf8, char delimiter, std::vector<CCsvRecord>* records,
                       int* badLine, int limit) {
    records->clear();
    CParser parser;
    if (!parser.Ok())
        return false;
    csv_set_delim(parser.Get(), static_cast<unsigned char>(delimiter));
    csv_set_space_func(parser.Get(), IsSpace);
    CSplitter state{records, {}, 1, 1, false, limit, false};
    // In pieces, so that a limited split stops soon after its last record.
    constexpr qsizetype kPiece = 1 << 16;
    for (qsizetype at = 0; at < utf8.size() && !state.full; at += kPiece) {
        const qsizetype size = std::min(kPiece, utf8.size() - at);
        if (csv_parse(parser.Get(), utf8.constData() + at, static_cast<std::size_t>(size),
                      CSplitter::OnField, CSplitter::OnRecordEnd,
                      &state) != static_cast<std::size_t>(size)) {
            if (badLine)
                *badLine = state.startLine;
            return false;
        }
    }
    if (state.full)
        return true;
    // One more line break ends a record, or a blank line, unless it falls inside a quoted
    // value that was never closed: libcsv would take that value in whole at the end.
    const int ends = state.ends;
    if (csv_parse(parser.Get(), "\n", 1, CSplitter::OnField, CSplitter::OnRecordEnd, &state) != 1 ||
        state.ends == ends) {
        if (badLine)
            *badLine = state.startLine;
        return false;
    }
    csv_fini(parser.Get(), CSplitter::OnField, CSplitter::OnRecordEnd, &state);
    return true;
}

const char* CCsvReader::EncodingName(CCsvEncoding encoding) {
    switch (encoding) {
    case CCsvEncoding::Utf8:
        return "UTF-8";
    case CCsvEncoding::Utf8Bom:
        return "UTF-8 with byte order mark";
    case CCsvEncoding::Utf16Le:
        return "UTF-16LE";
    case CCsvEncoding::Utf16Be:
        return "UTF-16BE";
    case CCsvEncoding::Windows1252:
        return "Windows-1252";
    }
    return "";
}
