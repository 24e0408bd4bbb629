/*
 * Wraps a parsed JSON object so that typed reads either give a value or throw BadRequestBody
 * naming the field's path. Each constructor ends in the private one, which insists on an object.
 * The typed getters go through field(), the one place that tells the observer, treats null as
 * absent and checks the type. Nested objects are wrapped again with a longer path, so messages
 * name the place from the top of the body.
 */
#include "sandbox_request_body.h"

#include "sandbox_http.h"
#include "sandbox_json_body.h"

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// One observer for the whole process, shared by all bodies. It is handed out by reference so that
// observeReads() can replace it; an empty function tests false in field().
std::function<void(const std::string &, BodyField)> &readObserver()
{
    static std::function<void(const std::string &, BodyField)> observer;
    return observer;
}

const char *typeName(BodyField type)
{
    switch (type) {
    case BodyField::Text:
        return "a text";
    case BodyField::Integer:
        return "a whole number";
    case BodyField::Number:
        return "a number";
    case BodyField::Flag:
        return "true or false";
    case BodyField::Object:
        return "an object";
    case BodyField::Array:
        return "a list";
    }
    return "";
}

// Whole numbers also pass as Number, but a number written as 2.0 is stored as floating point and
// is no Integer.
bool hasType(const J &value, BodyField type)
{
    switch (type) {
    case BodyField::Text:
        return value.is_string();
    case BodyField::Integer:
        return value.is_number_integer();
    case BodyField::Number:
        return value.is_number();
    case BodyField::Flag:
        return value.is_boolean();
    case BodyField::Object:
        return value.is_object();
    case BodyField::Array:
        return value.is_array();
    }
    return false;
}

J parsedBody(const HttpRequest &request)
{
    // A body of white space alone counts as empty too; the parser would refuse it.
    if (request.body.trimmed().isEmpty())
        return J::object();
    try {
        return parseClientJson(request.body);
    } catch (const json::JsonFormatError &e) {
        // Thrown anew as BadRequestBody, so that unreadable JSON reaches the caller as the same
        // type as a field of the wrong type.
        throw BadRequestBody(std::string("The body is not JSON: ") + e.what());
    }
}

} // namespace

RequestBody::RequestBody(const HttpRequest &request) : RequestBody(parsedBody(request)) {}

RequestBody::RequestBody(J body) : RequestBody(std::move(body), std::string()) {}

RequestBody::RequestBody(J body, std::string path)
    : m_body(std::move(body)), m_path(std::move(path))
{
    if (!m_body.is_object())
        throw BadRequestBody(m_path.empty() ? std::string("The body must be a JSON object")
                                            : "\"" + m_path + "\" must be an object");
}

void RequestBody::observeReads(std::function<void(const std::string &, BodyField)> observer)
{
    readObserver() = std::move(observer);
}

std::string RequestBody::pathOf(const char *key) const
{
    return m_path.empty() ? std::string(key) : m_path + "." + key;
}

const J *RequestBody::field(const char *key, BodyField type) const
{
    // Told before the lookup, so a probe that sends an empty body still learns the fields a route
    // asks for.
    if (const auto &observer = readObserver())
        observer(pathOf(key), type);
    const auto it = m_body.find(key);
    if (it == m_body.end() || it->is_null())
        return nullptr;
    if (!hasType(*it, type))
        throw BadRequestBody("\"" + pathOf(key) + "\" must be " + typeName(type));
    // Points into m_body, so it holds only as long as this object does.
    return &*it;
}

// Unlike the typed getters, this neither checks the type nor tells the observer.
bool RequestBody::has(const char *key) const
{
    const auto it = m_body.find(key);
    return it != m_body.end() && !it->is_null();
}

std::string RequestBody::text(const char *key, std::string fallback) const
{
    const J *value = field(key, BodyField::Text);
    return value ? value->get<std::string>() : std::move(fallback);
}

std::optional<std::string> RequestBody::optionalText(const char *key) const
{
    const J *value = field(key, BodyField::Text);
    return value ? std::optional(value->get<std::string>()) : std::nullopt;
}

qint64 RequestBody::integer(const char *key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> RequestBody::optionalInteger(const char *key) const
{
    const J *value = field(key, BodyField::Integer);
    if (!value)
        return std::nullopt;
    // An unsigned value beyond qint64 is no whole number the sandbox keeps.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(INT64_MAX))
        throw BadRequestBody("\"" + pathOf(key) + "\" is too large");
    return value->get<qint64>();
}

std::optional<double> RequestBody::optionalNumber(const char *key) const
{
    const J *value = field(key, BodyField::Number);
    return value ? std::optional(value->get<double>()) : std::nullopt;
}

bool RequestBody::flag(const char *key, bool fallback) const
{
    const J *value = field(key, BodyField::Flag);
    return value ? value->get<bool>() : fallback;
}

RequestBody RequestBody::object(const char *key) const
{
    const J *value = field(key, BodyField::Object);
    // An absent object still gets its path, so reads inside it are reported as "host.job" rather
    // than "job".
    return RequestBody(value ? *value : J::object(), pathOf(key));
}

const J &RequestBody::array(const char *key) const &
{
    // Static, so that the reference returned for an absent list stays valid after the call.
    static const J empty = J::array();
    const J *value = field(key, BodyField::Array);
    return value ? *value : empty;
}

std::vector<RequestBody> RequestBody::objects(const char *key) const
{
    std::vector<RequestBody> items;
    // Each item is copied with a path such as "items[]", which carries no index. A null item is
    // refused here, while a null field counts as absent.
    for (const J &item : array(key))
        items.push_back(RequestBody(item, pathOf(key) + "[]"));
    return items;
}

std::vector<std::string> RequestBody::texts(const char *key) const
{
    std::vector<std::string> items;
    for (const J &item : array(key)) {
        // The message names the list, not the item; null items are refused as well.
        if (!item.is_string())
            throw BadRequestBody("\"" + pathOf(key) + "\" must be a list of texts");
        items.push_back(item.get<std::string>());
    }
    return items;
}

} // namespace tovra::sandbox
