/*
 * Turns JSON text into an ordered tree in one forward pass, with a single cursor shared by the
 * reading steps. The first byte of a value chooses its reader, and objects and lists come back to
 * that same choice one depth further down. A reader starts with the cursor on the first byte of
 * its value and leaves it just past the last, so the caller carries on from there. Members and
 * items gather in a buffer for their depth and move into the tree when the container closes.
 * Malformed text ends the pass with an exception, so no partial tree reaches the caller.
 */
#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <locale.h>
#include <stdlib.h>
#include <string_view>
#include <vector>

namespace tovra::json {

namespace {

// Reads JSON text straight into the ordered tree, as nlohmann's ordered parse would (same types,
// same key order, the same refusals), but without its per-character lexer or its linear key
// look-up, so a keyed snapshot of thousands of objects parses in linear time.
//  - Non-negative integers are unsigned, negative ones signed; an integer too large for 64 bits
//    is a double; a double that overflows is refused.
//  - A repeated key keeps its first place and takes the last value.
//  - Text must be valid UTF-8; a UTF-8 byte-order mark at the start is skipped.
class JsonTextParser
{
public:
    // Holds bare pointers into the caller's text, which must outlive the parser.
    JsonTextParser(const char *begin, const char *end) : m_begin(begin), m_at(begin), m_end(end) {}

    // Accepts exactly one value with nothing but whitespace around it. Empty text fails in
    // parseValue, a second value at the check below.
    Json parseDocument()
    {
        // The length test comes first because memcmp reads three bytes.
        if (m_end - m_at >= 3 && std::memcmp(m_at, "\xEF\xBB\xBF", 3) == 0)
            m_at += 3;
        Json root;
        skipSpace();
        parseValue(root, 0);
        skipSpace();
        if (m_at != m_end)
            fail("unexpected text after the value");
        return root;
    }

private:
    // Deeper documents are refused rather than risking the stack (the parse may run on a worker).
    static constexpr int kMaxDepth = 2048;
    // Objects up to this size find a repeated key by scanning their keys' hashes.
    static constexpr std::size_t kScanUpTo = 32;

    // The members of one open object or the items of one open list, kept per depth so their
    // storage is reused and the finished container is allocated once, at its size.
    struct OpenObject
    {
        std::vector<Json> items;
        // The key is a plain string, not the const key of a finished entry, so it can be moved out
        // when the object closes.
        std::vector<std::pair<std::string, Json>> members;
        // One hash per settled member, at the same position. While slotFor looks up a new key,
        // this is one shorter than members.
        std::vector<std::size_t> hashes;
        // Open addressing over member positions + 1 (0 is free); used above kScanUpTo.
        std::vector<std::uint32_t> table;

        // Cleared vectors keep their capacity, so the next container at this depth can reuse it.
        // The table must go too, or a later object would probe positions that belong to this one.
        void clear()
        {
            items.clear();
            members.clear();
            hashes.clear();
            table.clear();
        }
    };

    // The position is the cursor's, counted from zero and including a byte-order mark. It can lie
    // past the offending byte: readHex4, for one, steps over a bad digit before it fails.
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

    // Does not look at what follows the word. For truex the cursor stops at x, and the caller
    // refuses that as stray text or a missing separator.
    void expectWord(std::string_view word)
    {
        if (std::size_t(m_end - m_at) < word.size() ||
            std::memcmp(m_at, word.data(), word.size()) != 0)
            fail("invalid literal");
        m_at += word.size();
    }

    // The depth is the number of containers already open around this value, 0 for the root. With a
    // repeated key, out still holds the earlier value, and the assignment replaces it.
    void parseValue(Json &out, int depth)
    {
        if (m_at == m_end)
            fail("unexpected end of text");
        switch (*m_at) {
        case '{':
            parseObject(out, depth + 1);
            return;
        case '[':
            parseArray(out, depth + 1);
            return;
        case '"': {
            std::string text;
            parseString(text);
            out = std::move(text);
            return;
        }
        case 't':
            expectWord("true");
            out = true;
            return;
        case 'f':
            expectWord("false");
            out = false;
            return;
        case 'n':
            expectWord("null");
            out = nullptr;
            return;
        default:
            // Any other byte has to begin a number. The refusal there also catches a trailing
            // comma in a list: [1,] arrives here at the closing bracket.
            parseNumber(out);
        }
    }

    // Depths start at 1, so depth 1 uses index 0. Buffers are added as nesting first reaches them
    // and stay for later containers at the same depth.
    OpenObject &openAt(int depth)
    {
        while (m_open.size() < std::size_t(depth))
            m_open.emplace_back();
        return m_open[std::size_t(depth - 1)];
    }

    void parseObject(Json &out, int depth)
    {
        // The 2048th nested container is still read; the 2049th is refused before it gets a
        // buffer.
        if (depth > kMaxDepth)
            fail("nested too deeply");
        ++m_at;
        // A deque keeps this depth's members in place while deeper objects open.
        OpenObject &open = openAt(depth);
        skipSpace();
        // An empty object has to be settled before the loop, which insists on a key. That is also
        // why {"a":1,} is refused: after the comma the loop meets a brace where it needs a quote.
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            out = Json::object();
            return;
        }
        while (true) {
            if (m_at == m_end || *m_at != '"')
                fail("expected a key");
            open.members.emplace_back();
            parseString(open.members.back().first);
            // This reference points into a vector, so nothing may be added to this depth's members
            // until the value is read. Nested containers keep to that, since they fill the buffers
            // of deeper depths.
            Json &slot = slotFor(open);
            skipSpace();
            if (m_at == m_end || *m_at != ':')
                fail("expected ':'");
            ++m_at;
            skipSpace();
            parseValue(slot, depth);
            skipSpace();
            if (m_at == m_end)
                fail("unexpected end of text in an object");
            if (*m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            if (*m_at != '}')
                fail("expected ',' or '}'");
            ++m_at;
            break;
        }
        out = Json::object();
        // The ordered object is a vector underneath, and its own emplace scans the existing keys
        // on each insertion. Appending through the vector base skips that scan, which is correct
        // only because slotFor has already dropped repeated keys.
        auto &entries = static_cast<Json::object_t::Container &>(out.get_ref<Json::object_t &>());
        entries.reserve(open.members.size());
        for (auto &[name, value] : open.members)
            entries.emplace_back(std::move(name), std::move(value));
        open.clear();
    }

    // The slot of the key just read (the last member): its own, or that of the same key earlier
    // in the object, in which case the new member is dropped.
    static Json &slotFor(OpenObject &open)
    {
        // For {"a":1,"b":2,"a":3} the third key matches position 0 and is popped, and 3 then
        // overwrites 1, leaving a as 3 followed by b as 2.
        auto &members = open.members;
        const std::size_t last = members.size() - 1;
        const std::size_t hash = keyHash(members[last].first);
        // The hash comparison is a cheap first test; the string comparison decides, since
        // different keys can share a hash.
        const auto same = [&](std::size_t at) {
            return open.hashes[at] == hash && members[at].first == members[last].first;
        };
        if (last < kScanUpTo) {
            for (std::size_t at = 0; at < last; ++at) {
                if (same(at)) {
                    members.pop_back();
                    return members[at].second;
                }
            }
            open.hashes.push_back(hash);
            return members[last].second;
        }
        // Keeps the table at most half full, so a probe for a new key is sure to reach a free
        // place. The 33rd member finds no table (0 < 66) and asks for 132 places, which rounds up
        // to 256; the next rebuild comes when a 129th member is added.
        if (open.table.size() < 2 * members.size())
            rebuildTable(open, 4 * members.size());
        const std::size_t mask = open.table.size() - 1;
        for (std::size_t probe = hash & mask;; probe = (probe + 1) & mask) {
            const std::uint32_t entry = open.table[probe];
            if (entry == 0) {
                open.table[probe] = std::uint32_t(last + 1);
                open.hashes.push_back(hash);
                return members[last].second;
            }
            // Entries are positions plus one, hence the subtraction. The match lies before the new
            // member, so popping that one leaves the returned slot valid.
            if (same(entry - 1)) {
                members.pop_back();
                return members[entry - 1].second;
            }
        }
    }

    // Keys are short: their length and first and last eight bytes, mixed once, tell them apart
    // well enough, and cost less than a byte-by-byte hash.
    static std::size_t keyHash(const std::string &key)
    {
        // Both words start at zero so that the bytes a short key does not fill are the same each
        // time. Between 8 and 15 bytes the two copies overlap, which does no harm. Longer keys
        // that differ only in the middle share a hash and are told apart by the comparison in
        // slotFor.
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        const std::size_t size = key.size();
        if (size >= 8) {
            std::memcpy(&head, key.data(), 8);
            std::memcpy(&tail, key.data() + size - 8, 8);
        } else {
            std::memcpy(&head, key.data(), size);
        }
        std::uint64_t hash = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ size) * 0xFF51AFD7ED558CCDULL;
        // The table index comes from the low bits, so the high half is folded into them.
        return std::size_t(hash ^ (hash >> 32));
    }

    // A table of at least `size` places (a power of two) over every member but the last.
    static void rebuildTable(OpenObject &open, std::size_t size)
    {
        std::size_t places = 64;
        while (places < size)
            places *= 2;
        open.table.assign(places, 0);
        const std::size_t mask = places - 1;
        // Stops before the last member: its hash is not stored yet, and slotFor still has to
        // decide whether it repeats. The others are known to be distinct, so finding a free place
        // needs no key comparison.
        for (std::size_t at = 0; at + 1 < open.members.size(); ++at) {
            std::size_t probe = open.hashes[at] & mask;
            while (open.table[probe] != 0)
                probe = (probe + 1) & mask;
            open.table[probe] = std::uint32_t(at + 1);
        }
    }

    void parseArray(Json &out, int depth)
    {
        if (depth > kMaxDepth)
            fail("nested too deeply");
        ++m_at;
        OpenObject &open = openAt(depth);
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            out = Json::array();
            return;
        }
        while (true) {
            open.items.emplace_back();
            // As with an object's slot, the reference to the last item holds because nested values
            // never add to this depth's items.
            parseValue(open.items.back(), depth);
            skipSpace();
            if (m_at == m_end)
                fail("unexpected end of text in a list");
            if (*m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            if (*m_at != ']')
                fail("expected ',' or ']'");
            ++m_at;
            break;
        }
        out = Json::array();
        auto &items = out.get_ref<Json::array_t &>();
        items.reserve(open.items.size());
        std::move(open.items.begin(), open.items.end(), std::back_inserter(items));
        open.items.clear();
    }

    // Reads a string starting at its opening quote into `out`.
    void parseString(std::string &out)
    {
        // Appends, so callers pass an empty string. Plain text is copied in whole runs: for a\nb
        // the run a goes in, then the newline from readEscape, then the run b.
        ++m_at;
        const char *run = m_at;
        while (true) {
            while (m_at != m_end) {
                const auto c = static_cast<unsigned char>(*m_at);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                    break;
                ++m_at;
            }
            if (m_at == m_end)
                fail("unterminated string");
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                out.append(run, m_at);
                ++m_at;
                return;
            }
            if (c < 0x20)
                fail("control character in a string");
            if (c >= 0x80) {
                // A valid sequence stays part of the current run, as it is copied unchanged.
                skipUtf8Sequence();
                continue;
            }
            out.append(run, m_at);
            readEscape(out);
            // The next run starts after the escape; otherwise the escape's raw text would be
            // copied as well.
            run = m_at;
        }
    }

    void skipUtf8Sequence()
    {
        // Gives 0 past the end of the text. No accepted range contains 0, so a sequence cut short
        // is refused without reading beyond the buffer.
        const auto byte = [this](std::ptrdiff_t i) {
            return m_end - m_at > i ? static_cast<unsigned char>(m_at[i]) : 0u;
        };
        const unsigned lead = byte(0);
        const auto inRange = [](unsigned b, unsigned low, unsigned high) {
            return b >= low && b <= high;
        };
        int length = 0;
        // The second byte's range depends on the lead. The narrower ranges after E0 and F0 shut
        // out overlong forms, the one after ED shuts out surrogates, and the one after F4 stops at
        // U+10FFFF.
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

    // Expects the cursor just past the u and moves it over four digits, each shifted in as four
    // bits: 00e9 gives 0xE9.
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
            // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
    }

    // The caller has already joined or refused surrogates, so none is encoded here. A code of 0
    // becomes a real zero byte inside the string.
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
        // Created once and kept for the life of the process. With it strtod_l reads '.' as the
        // decimal point whatever locale the program has set.
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return locale;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void parseNumber(Json &out)
    {
        const char *start = m_at;
        const bool negative = *m_at == '-';
        if (negative)
            ++m_at;
        if (m_at == m_end || !isDigit(*m_at))
            fail("invalid value");
        std::uint64_t magnitude = 0;
        bool fits = true;
        // A leading zero stands alone. In 01 the cursor stops at the 1, which the caller then
        // refuses.
        if (*m_at == '0') {
            ++m_at;
        } else {
            while (m_at != m_end && isDigit(*m_at)) {
                const auto digit = std::uint64_t(*m_at - '0');
                // Once a step overflows, fits stays false and the magnitude is no longer used.
                // 18446744073709551615 still fits; one more makes the number a double.
                fits = fits && !__builtin_mul_overflow(magnitude, 10, &magnitude) &&
                       !__builtin_add_overflow(magnitude, digit, &magnitude);
                ++m_at;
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
                out = Json::number_unsigned_t(magnitude);
                return;
            }
            // The negative range reaches one further than the positive. For -9223372036854775808
            // the unsigned subtraction wraps to the bit pattern of that signed value; anything
            // lower falls through to a double.
            if (magnitude <= std::uint64_t(INT64_MAX) + 1) {
                out = Json::number_integer_t(0 - magnitude);
                return;
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, m_at, value);
        // from_chars reports the same error for a value too small and one too large and leaves the
        // result untouched. The copy gives strtod_l the terminating zero it needs: 1e-400 then
        // becomes 0, while 1e400 becomes infinity and is refused below.
        if (error == std::errc::result_out_of_range) {
            // Rare: let the C library tell a value too small (read as zero) from one too large.
            const std::string digits(start, m_at);
            value = strtod_l(digits.c_str(), nullptr, cLocale());
        } else if (error != std::errc() || end != m_at) {
            fail("invalid number");
        }
        if (!std::isfinite(value))
            fail("number overflow");
        out = value;
    }

    const char *m_begin;
    const char *m_at;
    const char *m_end;
    // Index 0 belongs to depth 1. The buffers last as long as the parser, so sibling containers
    // share them.
    std::deque<OpenObject> m_open;
};

} // namespace

// The parser lives for this one call, and the tree holds its own copies of the strings, so the
// text may be released afterwards.
Json parse(const QByteArray &text)
{
    return JsonTextParser(text.constData(), text.constData() + text.size()).parseDocument();
}

} // namespace tovra::json
