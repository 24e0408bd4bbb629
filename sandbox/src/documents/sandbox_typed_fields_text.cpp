#include "sandbox_typed_fields_text.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>

namespace tovra::sandbox {

TypedFieldsText::TypedFieldsText() : m_levels{{}}
{
    m_out.reserve(4096);
    m_out.append('{');
}

void TypedFieldsText::startValue(std::string_view key)
{
    Level &level = m_levels.back();
    if (!level.empty)
        m_out.append(',');
    level.empty = false;
    if (!level.array) {
        appendString(key);
        m_out.append(':');
    }
}

void TypedFieldsText::integer(std::string_view key, qint64 value)
{
    startValue(key);
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    m_out.append("{\"integerValue\":\"");
    m_out.append(digits.data(), end - digits.data());
    m_out.append("\"}");
}

void TypedFieldsText::real(std::string_view key, double value)
{
    startValue(key);
    if (!std::isfinite(value)) {
        m_out.append(std::isnan(value) ? "{\"doubleValue\":\"NaN\"}"
                     : value > 0       ? "{\"doubleValue\":\"Infinity\"}"
                                       : "{\"doubleValue\":\"-Infinity\"}");
        return;
    }
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const std::string_view number(digits.data(), size_t(end - digits.data()));
    m_out.append("{\"doubleValue\":");
    m_out.append(number.data(), qsizetype(number.size()));
    // Readers tell doubles from integers by the written form.
    if (number.find_first_of(".e") == std::string_view::npos)
        m_out.append(".0");
    m_out.append('}');
}

void TypedFieldsText::text(std::string_view key, QStringView value)
{
    startValue(key);
    m_out.append("{\"stringValue\":");
    const QByteArray utf8 = value.toUtf8();
    appendString(std::string_view(utf8.constData(), size_t(utf8.size())));
    m_out.append('}');
}

void TypedFieldsText::beginMap(std::string_view key)
{
    startValue(key);
    m_out.append("{\"mapValue\":{\"fields\":{");
    m_levels.push_back({});
}

void TypedFieldsText::endMap()
{
    Q_ASSERT(m_levels.size() > 1 && !m_levels.back().array);
    m_levels.pop_back();
    m_out.append("}}}");
}

void TypedFieldsText::beginArray(std::string_view key)
{
    startValue(key);
    m_out.append("{\"arrayValue\":{\"values\":[");
    m_levels.push_back({.array = true});
}

void TypedFieldsText::endArray()
{
    Q_ASSERT(m_levels.size() > 1 && m_levels.back().array);
    m_levels.pop_back();
    m_out.append("]}}");
}

QByteArray TypedFieldsText::finish()
{
    Q_ASSERT(m_levels.size() == 1);
    m_out.append('}');
    return std::move(m_out);
}

void TypedFieldsText::appendString(std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    m_out.append('"');
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_out.append('\\');
            m_out.append(c);
        } else if (byte < 0x20) {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            m_out.append(escaped, sizeof escaped);
        } else {
            m_out.append(c);
        }
    }
    m_out.append('"');
}

} // namespace tovra::sandbox
