/*
 * Names the HTTP methods a request can use and maps each to the text that is sent and logged.
 */
#pragma once

#include <QString>

namespace tovra {

// The underscore is needed because delete is a C++ keyword.
enum class HTTPMethodAPI { get, post, put, delete_, patch };

/// The method's wire name: "GET", "POST", "PUT", "DELETE", "PATCH".
[[nodiscard]] inline QString description(HTTPMethodAPI method)
{
    switch (method) {
    case HTTPMethodAPI::get:
        return QStringLiteral("GET");
    case HTTPMethodAPI::post:
        return QStringLiteral("POST");
    case HTTPMethodAPI::put:
        return QStringLiteral("PUT");
    case HTTPMethodAPI::delete_:
        return QStringLiteral("DELETE");
    case HTTPMethodAPI::patch:
        return QStringLiteral("PATCH");
    }
    // Reached only by a value outside the enumerators, which gives an empty text.
    return {};
}

} // namespace tovra
