#include "core/json/json_document.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale.h>
#include <stdlib.h>

namespace tovra::json {

namespace {

using tape::kKindShift;
using tape::kPayload;
using tape::kUnescaped;

constexpr std::uint64_t kindWord(Element::Kind kind, std::uint64_t payload = 0)
{
    return (std::uint64_t(kind) << kKindShift) | payload;
}

// Objects up to this size find a repeated key by scanning their keys.
constexpr std::size_t kScanUpTo = 32;

std::uint64_t keyHash(std::string_view key)
{
    // Keys are short: their length and first and last eight bytes, mixed once, tell them apart
    // well enough, and cost less than a byte-by-byte hash.
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t size = key.size();
    if (size >= 8) {
        std::memcpy(&head, key.data(), 8);
        std::memcpy(&tail, key.data() + size - 8, 8);
    } else {
        std::memcpy(&head, key.data(), size);
    }
    const std::uint64_t hash =
        (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ size) * 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 32);
}

// A key table place: the key's hash in the high half, its position + 1 in the low (0 is free).
std::uint64_t tableEntry(std::uint64_t hash, std::size_t at)
{
    return (hash & 0xFFFFFFFF00000000ULL) | std::uint64_t(at + 1);
}

[[noreturn]] void refuseKind(const char *expected)
{
    throw JsonFormatError(std::string("JSON: expected ") + expected);
}

std::optional<Element> present(Element object, const char *key)
{
    if (!object.isObject())
        throw JsonFormatError(std::string("expected an object around \"") + key + "\"");
    const auto value = object.find(key);
    return value && !value->isNull() ? value : std::nullopt;
}

} // namespace

// Reads JSON text into a document's tape, with nlohmann's refusals:
//  - Non-negative integers are unsigned, negative ones signed; an integer too large for 64 bits
//    is a double; a double that overflows is refused.
//  - Text must be valid UTF-8; a UTF-8 byte-order mark at the start is skipped.
class DocumentParser
{
public:
    explicit DocumentParser(Document &document)
        : m_document(document)
        , m_tape(document.m_tape)
        , m_begin(document.m_text.constData())
        , m_at(m_begin)
        , m_end(m_begin + document.m_text.size())
    {
        // About one value per eight bytes of compact text.
        m_tape.reserve(std::size_t(m_end - m_begin) / 4 + 4);
    }

    void parseDocument()
    {
        if (m_end - m_at >= 3 && std::memcmp(m_at, "\xEF\xBB\xBF", 3) == 0)
            m_at += 3;
        skipSpace();
        parseValue(0);
        skipSpace();
        if (m_at != m_end)
            fail("unexpected text after the value");
    }

private:
    // Deeper documents are refused rather than risking the stack (the parse may run on a worker).
    static constexpr int kMaxDepth = 2048;

    [[noreturn]] void fail(const char *what) const
    {
        throw JsonFormatError("JSON: " + std::string(what) + " at byte " +
                              std::to_string(m_at - m_begin));
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    void expectWord(std::string_view word)
    {
        if (std::size_t(m_end - m_at) < word.size() ||
            std::memcmp(m_at, word.data(), word.size()) != 0)
            fail("invalid literal");
        m_at += word.size();
    }

    void push(std::uint64_t first) { m_tape.push_back(first); }
    void push(std::uint64_t first, std::uint64_t second)
    {
        m_tape.push_back(first);
        m_tape.push_back(second);
    }

    void parseValue(int depth)
    {
        if (m_at == m_end)
            fail("unexpected end of text");
        switch (*m_at) {
        case '{':
            parseContainer(depth + 1, Element::Kind::Object, '}');
            return;
        case '[':
            parseContainer(depth + 1, Element::Kind::Array, ']');
            return;
        case '"':
            parseString();
            return;
        case 't':
            expectWord("true");
            push(kindWord(Element::Kind::Bool, 1));
            return;
        case 'f':
            expectWord("false");
            push(kindWord(Element::Kind::Bool, 0));
            return;
        case 'n':
            expectWord("null");
            push(kindWord(Element::Kind::Null));
            return;
        default:
            parseNumber();
        }
    }

    void parseContainer(int depth, Element::Kind kind, char close)
    {
        if (depth > kMaxDepth)
            fail("nested too deeply");
        const bool object = kind == Element::Kind::Object;
        ++m_at;
        const std::size_t header = m_tape.size();
        push(0, 0);
        std::uint64_t count = 0;
        skipSpace();
        if (m_at != m_end && *m_at == close) {
            ++m_at;
        } else {
            while (true) {
                if (object) {
                    if (m_at == m_end || *m_at != '"')
                        fail("expected a key");
                    parseString();
                    skipSpace();
                    if (m_at == m_end || *m_at != ':')
                        fail("expected ':'");
                    ++m_at;
                    skipSpace();
                }
                parseValue(depth);
                ++count;
                skipSpace();
                if (m_at == m_end)
                    fail(object ? "unexpected end of text in an object"
                                : "unexpected end of text in a list");
                if (*m_at == ',') {
                    ++m_at;
                    skipSpace();
                    continue;
                }
                if (*m_at != close)
                    fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
                ++m_at;
                break;
            }
        }
        m_tape[header] = kindWord(kind, m_tape.size());
        m_tape[header + 1] = count;
    }

    // Moves past plain ASCII (no quote, backslash, control or non-ASCII byte), eight bytes at a
    // time.
    void skipPlain()
    {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        const char *at = m_at; // a local, not the member, in the hot loop
        while (m_end - at >= 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, at, 8);
            const std::uint64_t quote = bytes ^ (kOnes * '"');
            const std::uint64_t backslash = bytes ^ (kOnes * '\\');
            // A byte's high bit is set for a zero byte, a byte below 0x20 or a non-ASCII one;
            // the lowest such byte is exact.
            const std::uint64_t stop = ((quote - kOnes) & ~quote) |
                                       ((backslash - kOnes) & ~backslash) |
                                       ((bytes - kOnes * 0x20) & ~bytes) | bytes;
            if (const std::uint64_t found = stop & kHighs) {
                m_at = at + std::countr_zero(found) / 8;
                return;
            }
            at += 8;
        }
        while (at != m_end) {
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++at;
        }
        m_at = at;
    }

    // Reads a string at its opening quote. Escapes are resolved into the document's copies.
    void parseString()
    {
        ++m_at;
        const char *const start = m_at;
        const char *run = m_at;
        std::string &copies = m_document.m_unescaped;
        std::size_t copyStart = 0;
        bool escaped = false;
        while (true) {
            skipPlain();
            if (m_at == m_end)
                fail("unterminated string");
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                if (escaped) {
                    copies.append(run, m_at);
                    push(kindWord(Element::Kind::String, kUnescaped | copyStart),
                         copies.size() - copyStart);
                } else {
                    push(kindWord(Element::Kind::String, std::uint64_t(start - m_begin)),
                         std::uint64_t(m_at - start));
                }
                ++m_at;
                return;
            }
            if (c < 0x20)
                fail("control character in a string");
            if (c >= 0x80) {
                skipUtf8Sequence();
                continue;
            }
            if (!escaped) {
                escaped = true;
                copyStart = copies.size();
            }
            copies.append(run, m_at);
            readEscape(copies);
            run = m_at;
        }
    }

    void skipUtf8Sequence()
    {
        const auto byte = [this](std::ptrdiff_t i) {
            return m_end - m_at > i ? static_cast<unsigned char>(m_at[i]) : 0u;
        };
        const unsigned lead = byte(0);
        const auto inRange = [](unsigned b, unsigned low, unsigned high) {
            return b >= low && b <= high;
        };
        int length = 0;
        if (inRange(lead, 0xC2, 0xDF))
            length = inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
        else if (lead == 0xE0)
            length = inRange(byte(1), 0xA0, 0xBF) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
        else if (inRange(lead, 0xE1, 0xEC) || lead == 0xEE || lead == 0xEF)
            length = inRange(byte(1), 0x80, 0xBF) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
        else if (lead == 0xED)
            length = inRange(byte(1), 0x80, 0x9F) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
        else if (lead == 0xF0)
            length = inRange(byte(1), 0x90, 0xBF) && inRange(byte(2), 0x80, 0xBF) &&
                             inRange(byte(3), 0x80, 0xBF)
                         ? 4
                         : 0;
        else if (inRange(lead, 0xF1, 0xF3))
            length = inRange(byte(1), 0x80, 0xBF) && inRange(byte(2), 0x80, 0xBF) &&
                             inRange(byte(3), 0x80, 0xBF)
                         ? 4
                         : 0;
        else if (lead == 0xF4)
            length = inRange(byte(1), 0x80, 0x8F) && inRange(byte(2), 0x80, 0xBF) &&
                             inRange(byte(3), 0x80, 0xBF)
                         ? 4
                         : 0;
        if (length == 0)
            fail("invalid UTF-8 in a string");
        m_at += length;
    }

    unsigned readHex4()
    {
        if (m_end - m_at < 4)
            fail("unterminated \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_at++;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= unsigned(c - 'A' + 10);
            else
                fail("invalid \\u escape");
        }
        return value;
    }

    // Reads one escape (at its backslash) and appends what it stands for.
    void readEscape(std::string &out)
    {
        ++m_at;
        if (m_at == m_end)
            fail("unterminated escape");
        const char c = *m_at++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out.push_back(c);
            return;
        case 'b':
            out.push_back('\b');
            return;
        case 'f':
            out.push_back('\f');
            return;
        case 'n':
            out.push_back('\n');
            return;
        case 'r':
            out.push_back('\r');
            return;
        case 't':
            out.push_back('\t');
            return;
        case 'u':
            break;
        default:
            fail("invalid escape");
        }
        unsigned code = readHex4();
        if (code >= 0xDC00 && code <= 0xDFFF)
            fail("a low surrogate without a high one");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
                fail("a high surrogate without a low one");
            m_at += 2;
            const unsigned low = readHex4();
            if (low < 0xDC00 || low > 0xDFFF)
                fail("a high surrogate without a low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
    }

    static void appendUtf8(std::string &out, unsigned code)
    {
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }

    static locale_t cLocale()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return locale;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void parseNumber()
    {
        const char *start = m_at;
        const bool negative = *m_at == '-';
        if (negative)
            ++m_at;
        if (m_at == m_end || !isDigit(*m_at))
            fail("invalid value");
        std::uint64_t magnitude = 0;
        bool fits = true;
        if (*m_at == '0') {
            ++m_at;
        } else {
            const char *digits = m_at;
            const char *at = m_at; // a local, not the member, in the hot loop
            while (at != m_end && isDigit(*at))
                magnitude = magnitude * 10 + std::uint64_t(*at++ - '0');
            m_at = at;
            // Nineteen digits always fit; only a longer run needs its overflow checked.
            if (m_at - digits > 19) {
                magnitude = 0;
                for (const char *at = digits; at != m_at && fits; ++at)
                    fits = !__builtin_mul_overflow(magnitude, 10, &magnitude) &&
                           !__builtin_add_overflow(magnitude, std::uint64_t(*at - '0'), &magnitude);
            }
        }
        bool whole = true;
        if (m_at != m_end && *m_at == '.') {
            whole = false;
            ++m_at;
            if (m_at == m_end || !isDigit(*m_at))
                fail("expected a digit after '.'");
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            whole = false;
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (m_at == m_end || !isDigit(*m_at))
                fail("expected a digit in the exponent");
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        }
        if (whole && fits) {
            if (!negative) {
                push(kindWord(Element::Kind::Unsigned), magnitude);
                return;
            }
            if (magnitude <= std::uint64_t(INT64_MAX) + 1) {
                push(kindWord(Element::Kind::Integer), 0 - magnitude);
                return;
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, m_at, value);
        if (error == std::errc::result_out_of_range) {
            // Rare: let the C library tell a value too small (read as zero) from one too large.
            const std::string digits(start, m_at);
            value = strtod_l(digits.c_str(), nullptr, cLocale());
        } else if (error != std::errc() || end != m_at) {
            fail("invalid number");
        }
        if (!std::isfinite(value))
            fail("number overflow");
        push(kindWord(Element::Kind::Double), std::bit_cast<std::uint64_t>(value));
    }

    Document &m_document;
    std::vector<std::uint64_t> &m_tape;
    const char *m_begin;
    const char *m_at;
    const char *m_end;
};

Document Document::parse(const QByteArray &text)
{
    Document document;
    document.m_text = text;
    DocumentParser(document).parseDocument();
    return document;
}

void Element::refuseNotString()
{
    refuseKind("a string");
}

bool Element::boolean() const
{
    if (!isBool())
        refuseKind("a boolean");
    return (word() & kPayload) != 0;
}

qint64 Element::integer() const
{
    const std::uint64_t bits = word(1);
    if (kind() == Kind::Integer)
        return qint64(bits);
    if (kind() != Kind::Unsigned || bits > std::uint64_t(INT64_MAX))
        refuseKind("an integer");
    return qint64(bits);
}

double Element::number() const
{
    switch (kind()) {
    case Kind::Unsigned:
        return double(word(1));
    case Kind::Integer:
        return double(qint64(word(1)));
    case Kind::Double:
        return std::bit_cast<double>(word(1));
    default:
        refuseKind("a number");
    }
}

std::size_t Element::size() const
{
    return isArray() || isObject() ? std::size_t(word(1)) : 0;
}

std::optional<Element> Element::find(std::string_view key) const
{
    std::optional<Element> found;
    for (const Member &member : members()) {
        if (member.key == key)
            found = member.value;
    }
    return found;
}

Element::Range<Element::Member> Element::members() const
{
    if (!isObject())
        return {m_document, 0, 0};
    return {m_document, m_at + 2, next()};
}

Element::Range<Element> Element::items() const
{
    if (!isArray())
        return {m_document, 0, 0};
    return {m_document, m_at + 2, next()};
}

Json Element::toJson() const
{
    Json out;
    fill(out);
    return out;
}

void Element::fill(Json &out) const
{
    switch (kind()) {
    case Kind::Null:
        out = nullptr;
        return;
    case Kind::Bool:
        out = boolean();
        return;
    case Kind::Unsigned:
        out = Json::number_unsigned_t(word(1));
        return;
    case Kind::Integer:
        out = Json::number_integer_t(word(1));
        return;
    case Kind::Double:
        out = std::bit_cast<double>(word(1));
        return;
    case Kind::String:
        out = std::string(string());
        return;
    case Kind::Array: {
        out = Json::array();
        auto &list = out.get_ref<Json::array_t &>();
        list.reserve(size());
        for (const Element item : items())
            item.fill(list.emplace_back());
        return;
    }
    case Kind::Object: {
        out = Json::object();
        ObjectFiller filler(out, size());
        for (const Member &member : members())
            member.value.fill(filler.slot(member.key));
        return;
    }
    }
}

ObjectFiller::ObjectFiller(Json &object, std::size_t expected) : m_object(object)
{
    static_cast<Json::object_t::Container &>(m_object.get_ref<Json::object_t &>())
        .reserve(expected);
}

Json &ObjectFiller::slot(std::string_view key)
{
    auto &entries = static_cast<Json::object_t::Container &>(m_object.get_ref<Json::object_t &>());
    const std::size_t count = entries.size();
    if (count < kScanUpTo) {
        for (auto &[name, value] : entries) {
            if (name == key)
                return value;
        }
        return entries.emplace_back(std::string(key), nullptr).second;
    }
    if (m_table.size() < 2 * (count + 1)) {
        std::size_t places = 64;
        while (places < 4 * (count + 1))
            places *= 2;
        m_table.assign(places, 0);
        for (std::size_t at = 0; at < count; ++at) {
            const std::uint64_t hash = keyHash(entries[at].first);
            std::size_t probe = hash & (places - 1);
            while (m_table[probe] != 0)
                probe = (probe + 1) & (places - 1);
            m_table[probe] = tableEntry(hash, at);
        }
    }
    const std::uint64_t hash = keyHash(key);
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t probe = hash & mask;; probe = (probe + 1) & mask) {
        const std::uint64_t entry = m_table[probe];
        if (entry == 0) {
            m_table[probe] = tableEntry(hash, count);
            return entries.emplace_back(std::string(key), nullptr).second;
        }
        // The hash's high half tells most keys apart without reading the entries.
        const std::size_t at = std::size_t(std::uint32_t(entry)) - 1;
        if ((entry >> 32) == (hash >> 32) && entries[at].first == key)
            return entries[at].second;
    }
}

std::optional<QString> optionalString(Element object, const char *key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        throw JsonFormatError(std::string("\"") + key + "\": expected a string");
    const std::string_view text = value->string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString requireString(Element object, const char *key)
{
    auto text = optionalString(object, key);
    if (!text)
        throw JsonFormatError(std::string("\"") + key + "\" is missing");
    return *std::move(text);
}

std::optional<qint64> optionalInt(Element object, const char *key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isInteger())
        throw JsonFormatError(std::string("\"") + key + "\": expected an integer");
    return value->integer();
}

Json parse(const QByteArray &text)
{
    return Document::parse(text).root().toJson();
}

} // namespace tovra::json
