/*
 * Typed fields are appended straight to one growing string, while a stack of open containers
 * decides where commas and keys go. Each value first passes through startValue, which reads and
 * updates the innermost level; the begin methods then push a level, and the end methods pop it and
 * write its closing brackets. The constructor opens the root map and finish closes it, so begins
 * and ends must pair up and finish comes last, once.
 */
#include "sandbox_typed_fields_text.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>

namespace tovra::sandbox {

TypedFieldsText::TypedFieldsText() : m_levels{{}}
{
    m_out.reserve(16384);
    m_out += '{';
}

void TypedFieldsText::startValue(std::string_view key)
{
    Level &level = m_levels.back();
    if (!level.empty)
        m_out += ',';
    level.empty = false;
    if (!level.array) {
        appendString(key);
        m_out += ':';
    }
}

void TypedFieldsText::integer(std::string_view key, qint64 value)
{
    startValue(key);
    // The longest qint64, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    m_out += "{\"integerValue\":\"";
    m_out.append(digits.data(), size_t(end - digits.data()));
    m_out += "\"}";
}

void TypedFieldsText::real(std::string_view key, double value)
{
    startValue(key);
    if (!std::isfinite(value)) {
        // JSON has no number for these three, so they go out as strings; valuesNumber reads the
        // same spellings back.
        m_out.append(std::isnan(value) ? "{\"doubleValue\":\"NaN\"}"
                     : value > 0       ? "{\"doubleValue\":\"Infinity\"}"
                                       : "{\"doubleValue\":\"-Infinity\"}");
        return;
    }
    std::array<char, 32> digits{};
    // Without a precision, to_chars gives the shortest text that reads back as the same double:
    // 3.0 comes out as "3" and gets ".0" below, while 1e30 comes out as "1e+30" and stays.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const std::string_view number(digits.data(), size_t(end - digits.data()));
    m_out += "{\"doubleValue\":";
    m_out += number;
    // Readers tell doubles from integers by the written form.
    if (number.find_first_of(".e") == std::string_view::npos)
        m_out += ".0";
    m_out += '}';
}

void TypedFieldsText::text(std::string_view key, QStringView value)
{
    startValue(key);
    m_out += "{\"stringValue\":";
    const QByteArray utf8 = value.toUtf8();
    appendString(std::string_view(utf8.constData(), size_t(utf8.size())));
    m_out += '}';
}

void TypedFieldsText::beginMap(std::string_view key)
{
    startValue(key);
    m_out += "{\"mapValue\":{\"fields\":{";
    m_levels.push_back({});
}

void TypedFieldsText::endMap()
{
    Q_ASSERT(m_levels.size() > 1 && !m_levels.back().array);
    m_levels.pop_back();
    m_out += "}}}";
}

void TypedFieldsText::beginArray(std::string_view key)
{
    startValue(key);
    m_out += "{\"arrayValue\":{\"values\":[";
    m_levels.push_back({.array = true});
}

void TypedFieldsText::endArray()
{
    Q_ASSERT(m_levels.size() > 1 && m_levels.back().array);
    m_levels.pop_back();
    m_out += "]}}";
}

QByteArray TypedFieldsText::finish()
{
    Q_ASSERT(m_levels.size() == 1);
    m_out += '}';
    return QByteArray(m_out.data(), qsizetype(m_out.size()));
}

void TypedFieldsText::appendString(std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    m_out += '"';
    size_t plain = 0; // start of the run written as it is
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up count as plain text instead of as negative
        // control characters.
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        m_out.append(utf8.substr(plain, i - plain));
        plain = i + 1;
        if (byte >= 0x20) {
            m_out += '\\';
            m_out += char(byte);
        } else {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            m_out.append(escaped, sizeof escaped);
        }
    }
    m_out.append(utf8.substr(plain));
    m_out += '"';
}

} // namespace tovra::sandbox
