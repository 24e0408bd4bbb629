/*
 * Parses a client's JSON only after a linear scan of its nesting, so that text nested too deep
 * throws before the parser sees it.
 */
#include "sandbox_json_body.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

bool jsonNestsTooDeep(const QByteArray &text)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // expose its brackets to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Exactly kMaxJsonDepth open levels pass; one more is refused.
            if (++depth > kMaxJsonDepth)
                return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

} // namespace

nlohmann::ordered_json parseClientJson(const QByteArray &text)
{
    if (jsonNestsTooDeep(text))
        throw json::JsonFormatError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                                    " levels");
    return json::parse(text);
}

} // namespace tovra::sandbox
