#pragma once

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovra::sandbox {

struct HttpRequest;

/// A request body a route cannot read: not JSON, not an object, or a field of another type than
/// the route reads. The server answers it 400 with `what()` as the message.
class BadRequestBody : public json::JsonFormatError
{
public:
    using json::JsonFormatError::JsonFormatError;
};

/// The type a route reads a field as.
enum class BodyField { Text, Integer, Number, Flag, Object, Array };

/// The one way routes read a JSON request body, so that bad input is a 400 and never reaches a
/// reader that throws anything else. The body must be an object (an empty body is an empty
/// one). A field that is absent or null gives the fallback; one of another type is refused.
class RequestBody
{
public:
    /// Parses the request's body; refuses one that is not an object.
    explicit RequestBody(const HttpRequest &request);
    /// A parsed body, e.g. one read before.
    explicit RequestBody(nlohmann::ordered_json body);

    [[nodiscard]] bool has(const char *key) const;
    [[nodiscard]] std::string text(const char *key, std::string fallback = {}) const;
    [[nodiscard]] std::optional<std::string> optionalText(const char *key) const;
    /// A whole number; 2.0 is refused as much as "2".
    [[nodiscard]] qint64 integer(const char *key, qint64 fallback = 0) const;
    [[nodiscard]] std::optional<qint64> optionalInteger(const char *key) const;
    /// Any number.
    [[nodiscard]] std::optional<double> optionalNumber(const char *key) const;
    [[nodiscard]] bool flag(const char *key, bool fallback = false) const;
    /// A nested object, read the same way; absent: an empty one.
    [[nodiscard]] RequestBody object(const char *key) const;
    /// A list; absent: an empty one. Its items are left to the caller.
    [[nodiscard]] const nlohmann::ordered_json &array(const char *key) const &;
    /// A temporary's list would not outlive it.
    const nlohmann::ordered_json &array(const char *key) const && = delete;
    /// A list whose items must be objects, each read the same way.
    [[nodiscard]] std::vector<RequestBody> objects(const char *key) const;
    /// A list whose items must be texts.
    [[nodiscard]] std::vector<std::string> texts(const char *key) const;

    [[nodiscard]] const nlohmann::ordered_json &json() const & { return m_body; }
    /// A temporary gives its body away, so that nothing refers into it.
    [[nodiscard]] nlohmann::ordered_json json() && { return std::move(m_body); }

    /// Called with each field's path ("host.job", "items[].name") and type as a route reads it,
    /// so that a probe can learn the fields of every route. Empty: nothing is told.
    static void observeReads(std::function<void(const std::string &path, BodyField type)> observer);

private:
    RequestBody(nlohmann::ordered_json body, std::string path);
    /// The field, or nullptr when absent or null; refused when it is not of `type`.
    [[nodiscard]] const nlohmann::ordered_json *field(const char *key, BodyField type) const;
    [[nodiscard]] std::string pathOf(const char *key) const;

    nlohmann::ordered_json m_body;
    /// Where this object sits in the request's body; empty at its top.
    std::string m_path;
};

} // namespace tovra::sandbox
