#include "core/debug_log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tovra {

namespace {

// Field names whose values are never written: matched case-insensitively, anywhere in the name.
constexpr const char *kSecretNames[] = {
    "password",    "passwd",  "pass_word",     "pwd",     "pin",           "otp",
    "secret",      "token",   "authorization", "oobcode", "code_verifier", "credential",
    "private_key", "api_key", "apikey",        "salt",    "hash_code"};

constexpr QLatin1StringView kMask("***");
constexpr QLatin1StringView kQuotedMask("\"***\"");

// A name is made of these: letters, digits, '_' and '-'.
constexpr int kNameAlphabet = 38;

constexpr std::array<std::int8_t, 128> kNameColumns = [] {
    std::array<std::int8_t, 128> columns{};
    for (auto &column : columns)
        column = -1;
    for (int c = 0; c < 26; ++c) {
        columns['a' + c] = std::int8_t(c);
        columns['A' + c] = std::int8_t(c);
    }
    for (int c = 0; c < 10; ++c)
        columns['0' + c] = std::int8_t(26 + c);
    columns['_'] = 36;
    columns['-'] = 37;
    return columns;
}();

int nameColumn(char16_t u)
{
    return u < 128 ? kNameColumns[u] : -1;
}

bool isNameCharacter(QChar c)
{
    return nameColumn(c.unicode()) >= 0;
}

// A word character as a regular expression's "\b" sees it.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

/// Whether a word holds one of the secret names: every name at once (Aho-Corasick), so a word
/// is read once however many names there are.
class SecretNames
{
public:
    SecretNames()
    {
        // A trie of the names first, states numbered from 0 (the root).
        std::vector<std::array<int, kNameAlphabet>> next(1);
        std::vector<bool> final(1, false);
        for (const char *name : kSecretNames) {
            int state = 0;
            for (const char *c = name; *c; ++c) {
                const int column = nameColumn(char16_t(*c));
                if (next[state][column] == 0) {
                    next[state][column] = int(next.size());
                    next.emplace_back();
                    final.push_back(false);
                }
                state = next[state][column];
            }
            final[state] = true;
        }
        // Breadth first, each state's missing moves become those of its longest proper suffix.
        std::vector<int> fail(next.size(), 0);
        std::vector<int> queue;
        for (int column = 0; column < kNameAlphabet; ++column) {
            if (next[0][column] != 0)
                queue.push_back(next[0][column]);
        }
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const int state = queue[at];
            final[state] = final[state] || final[fail[state]];
            for (int column = 0; column < kNameAlphabet; ++column) {
                const int child = next[state][column];
                if (child != 0) {
                    fail[child] = next[fail[state]][column];
                    queue.push_back(child);
                } else {
                    next[state][column] = next[fail[state]][column];
                }
            }
        }
        // One flat table of row offsets: a character costs one look-up.
        m_moves.resize(next.size() * kNameAlphabet);
        m_final.resize(m_moves.size());
        for (std::size_t state = 0; state < next.size(); ++state) {
            m_final[state * kNameAlphabet] = final[state];
            for (int column = 0; column < kNameAlphabet; ++column)
                m_moves[state * kNameAlphabet + column] =
                    std::uint16_t(next[state][column] * kNameAlphabet);
        }
    }

    [[nodiscard]] bool heldBy(QStringView word) const
    {
        std::size_t row = 0;
        for (const QChar c : word) {
            row = m_moves[row + std::size_t(nameColumn(c.unicode()))];
            if (m_final[row])
                return true;
        }
        return false;
    }

private:
    std::vector<std::uint16_t> m_moves;
    std::vector<std::uint8_t> m_final;
};

const SecretNames &secretNames()
{
    static const SecretNames names;
    return names;
}

/// One pass over a text: each word is looked at once, with what follows it, and a secret value
/// found there is replaced as the text is copied.
class Redaction
{
public:
    explicit Redaction(const QString &text) : m_in(text), m_size(text.size()) {}

    QString run()
    {
        qsizetype at = 0;
        while (at < m_size) {
            if (!isNameCharacter(m_in[at])) {
                ++at;
                continue;
            }
            qsizetype end = at;
            while (end < m_size && isNameCharacter(m_in[end]))
                ++end;
            at = afterWord(at, end);
        }
        if (!m_masked)
            return m_in;
        m_out.append(QStringView(m_in).sliced(m_copied));
        return m_out;
    }

private:
    [[nodiscard]] QChar at(qsizetype i) const { return i < m_size ? m_in[i] : QChar(); }
    [[nodiscard]] bool is(qsizetype i, char c) const
    {
        return i >= 0 && i < m_size && m_in[i] == QLatin1Char(c);
    }
    [[nodiscard]] qsizetype skipSpaces(qsizetype i) const
    {
        while (i < m_size && m_in[i].isSpace())
            ++i;
        return i;
    }

    /// A secret value found after a word: [from, to), replaced by `with`.
    struct Found
    {
        qsizetype from = -1;
        qsizetype to = -1;
        QLatin1StringView with = kMask;
    };

    /// Handles the word [start, end); where reading goes on.
    qsizetype afterWord(qsizetype start, qsizetype end)
    {
        const Found found = valueAfter(start, end);
        if (found.from < 0)
            return end;
        // A word inside the value may name a secret that reaches further.
        qsizetype to = found.to;
        for (qsizetype i = found.from; i < to;) {
            if (!isNameCharacter(m_in[i])) {
                ++i;
                continue;
            }
            qsizetype wordEnd = i;
            while (wordEnd < m_size && isNameCharacter(m_in[wordEnd]))
                ++wordEnd;
            to = std::max(to, valueAfter(i, wordEnd).to);
            i = wordEnd;
        }
        if (!m_masked)
            m_out.reserve(m_size);
        m_masked = true;
        m_out.append(QStringView(m_in).sliced(m_copied, found.from - m_copied));
        m_out.append(found.with);
        m_copied = to;
        return to;
    }

    /// The secret value the word [start, end) names, if any.
    [[nodiscard]] Found valueAfter(qsizetype start, qsizetype end) const
    {
        const QStringView word = QStringView(m_in).sliced(start, end - start);
        // The shortest names have three letters.
        const bool secret = word.size() >= 3 && secretNames().heldBy(word);
        // A quoted name, plain or escaped (JSON inside a JSON text), and its value.
        if (start > 0 && m_in[start - 1] == QLatin1Char('"')) {
            const qsizetype quote = is(end, '\\') ? end + 1 : end;
            const qsizetype colon = skipSpaces(quote + 1);
            if (is(quote, '"') && is(colon, ':'))
                return jsonValue(word, secret, skipSpaces(colon + 1));
        }
        // key=value in query strings and form bodies; an OAuth code travels as plain "code".
        if (is(end, '=') && (secret || word == QLatin1String("code")) &&
            (start == 0 || isPairStart(m_in[start - 1]))) {
            qsizetype value = end + 1;
            while (value < m_size && !isPairEnd(m_in[value]))
                ++value;
            return {end + 1, value};
        }
        // Header lines ("authorization: Bearer x", "x-api-key: y"); not a C++ scope "a::b".
        const qsizetype colon = secret ? skipSpaces(end) : -1;
        if (is(colon, ':') && !is(colon + 1, ':')) {
            const qsizetype value = skipSpaces(colon + 1);
            // "password: "x"" as some formats write it.
            if (is(value, '"'))
                return {value, jsonValueEnd(value), kQuotedMask};
            qsizetype valueEnd = value;
            while (valueEnd < m_size && !isHeaderEnd(m_in[valueEnd]))
                ++valueEnd;
            if (valueEnd > value)
                return {value, valueEnd};
        }
        if (at(end).isSpace() && word.endsWith(QLatin1String("bearer"), Qt::CaseInsensitive)) {
            const qsizetype value = skipSpaces(end);
            qsizetype valueEnd = value;
            while (valueEnd < m_size && !isBearerEnd(m_in[valueEnd]))
                ++valueEnd;
            if (valueEnd > value)
                return {value, valueEnd};
        }
        return is(end, '.') ? jwt(word, start, end) : Found{};
    }

    /// The value of a quoted name, starting at `value`.
    [[nodiscard]] Found jsonValue(QStringView name, bool secret, qsizetype value) const
    {
        qsizetype valueEnd = -1;
        if (secret)
            valueEnd = jsonValueEnd(value);
        // One-time codes travel under plain "code"-like names: short digit-only values there.
        if (valueEnd < 0 && name.endsWith(QLatin1String("code"), Qt::CaseInsensitive))
            valueEnd = digitCodeEnd(value);
        // An OAuth authorization code under "code" is long and has digits; a stock or contract
        // code is neither.
        if (valueEnd < 0 && name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
            valueEnd = oauthCodeEnd(value);
        // A TOTP secret answered bare as the envelope's "data": base32 of at least 80 bits.
        if (valueEnd < 0 && name == QLatin1String("data"))
            valueEnd = base32End(value);
        if (valueEnd < 0)
            return {};
        return {value, valueEnd, kQuotedMask};
    }

    /// A JSON value: a text in plain or escaped quotes (cut off or not), or a number.
    [[nodiscard]] qsizetype jsonValueEnd(qsizetype i) const
    {
        if (is(i, '"')) {
            for (++i; i < m_size; ++i) {
                if (m_in[i] == QLatin1Char('"'))
                    return i + 1;
                if (m_in[i] == QLatin1Char('\\'))
                    ++i;
            }
            return m_size;
        }
        if (is(i, '\\') && is(i + 1, '"')) {
            for (i += 2; i < m_size; ++i) {
                if (m_in[i] == QLatin1Char('"'))
                    return i + 1; // a plain quote closes a malformed text all the same
                if (m_in[i] == QLatin1Char('\\')) {
                    if (is(i + 1, '"'))
                        return i + 2;
                    ++i;
                }
            }
            return m_size;
        }
        const qsizetype digits = is(i, '-') ? i + 1 : i;
        qsizetype end = digits;
        while (end < m_size && m_in[end].isDigit())
            ++end;
        if (end == digits)
            return -1;
        if (is(end, '.') && at(end + 1).isDigit()) {
            for (end += 2; end < m_size && m_in[end].isDigit();)
                ++end;
        }
        return end;
    }

    /// Four to eight digits, quoted (plainly or escaped) or bare.
    [[nodiscard]] qsizetype digitCodeEnd(qsizetype i) const
    {
        const qsizetype quote = is(i, '\\') ? i + 1 : i;
        const bool quoted = is(quote, '"');
        const qsizetype digits = quoted ? quote + 1 : i;
        qsizetype end = digits;
        while (end < m_size && m_in[end].isDigit())
            ++end;
        if (end - digits < 4 || end - digits > 8)
            return -1;
        if (!quoted)
            return end < m_size && isWordCharacter(m_in[end]) ? -1 : end;
        const qsizetype close = is(end, '\\') ? end + 1 : end;
        return is(close, '"') ? close + 1 : -1;
    }

    /// Past a closing quote (plain or escaped) at `i`, or the end of a text cut off there.
    [[nodiscard]] qsizetype closingEnd(qsizetype i) const
    {
        const qsizetype close = is(i, '\\') ? i + 1 : i;
        // "$" of a pattern: the end, or a last line break.
        if (close == m_size || (is(close, '\n') && close + 1 == m_size))
            return m_size;
        return is(close, '"') ? close + 1 : -1;
    }

    /// Where the text opened by a plain or escaped quote at `i` starts, or -1.
    [[nodiscard]] qsizetype quotedStart(qsizetype i) const
    {
        const qsizetype quote = is(i, '\\') ? i + 1 : i;
        return is(quote, '"') ? quote + 1 : -1;
    }

    [[nodiscard]] qsizetype oauthCodeEnd(qsizetype i) const
    {
        const qsizetype start = quotedStart(i);
        if (start < 0)
            return -1;
        qsizetype end = start;
        bool digit = false;
        for (; end < m_size; ++end) {
            const QChar c = m_in[end];
            if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c.isSpace())
                break;
            digit = digit || c.isDigit();
        }
        return end - start >= 20 && digit ? closingEnd(end) : -1;
    }

    [[nodiscard]] qsizetype base32End(qsizetype i) const
    {
        const qsizetype start = quotedStart(i);
        if (start < 0)
            return -1;
        qsizetype end = start;
        while (end < m_size && isBase32(m_in[end].unicode()))
            ++end;
        if (end - start < 16)
            return -1;
        while (is(end, '='))
            ++end;
        return closingEnd(end);
    }

    /// A JWT (three dot-separated parts, the first starting "eyJ") starting in the word, or
    /// cut off by the end of the text past its first dot.
    [[nodiscard]] Found jwt(QStringView word, qsizetype start, qsizetype end) const
    {
        const qsizetype header = word.indexOf(QLatin1String("eyJ"));
        if (header < 0 || header + 3 >= word.size())
            return {};
        qsizetype i = end;
        for (int dots = 0; dots < 2; ++dots) {
            if (i == m_size && dots > 0)
                break;
            if (!is(i, '.'))
                return {};
            const qsizetype part = ++i;
            while (i < m_size && isNameCharacter(m_in[i]))
                ++i;
            if (dots == 0 && i == part && i < m_size)
                return {}; // the middle part may not be empty
        }
        return {start + header, i};
    }

    static bool isBase32(char16_t u) { return (u >= 'A' && u <= 'Z') || (u >= '2' && u <= '7'); }
    static bool isPairStart(QChar c)
    {
        return c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char('"') ||
               c == QLatin1Char('\'') || c.isSpace();
    }
    static bool isPairEnd(QChar c)
    {
        return c == QLatin1Char('&') || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
               c == QLatin1Char('\\') || c.isSpace();
    }
    static bool isHeaderEnd(QChar c)
    {
        return c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
               c == QLatin1Char(',') || c == QLatin1Char('}');
    }
    static bool isBearerEnd(QChar c)
    {
        return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char(',') ||
               c == QLatin1Char('}') || c.isSpace();
    }

    const QString &m_in;
    const qsizetype m_size;
    QString m_out;
    qsizetype m_copied = 0;
    bool m_masked = false;
};

} // namespace

// The debug log's redaction: one pass over the text, whatever the number of secret names; a value
// cut off by the end of the text is masked all the same.
QString redactSecrets(const QString &text)
{
    return Redaction(text).run();
}

} // namespace tovra
