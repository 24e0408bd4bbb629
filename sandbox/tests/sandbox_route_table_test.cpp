/*
 * Checks which route a table picks when several patterns fit, and which path parameter the match
 * leaves in the request. Six routes are added in a fixed order, each with a handler that answers
 * its own number. Running the handler that was found therefore tells which route won, and the
 * request is then asked for the captured value.
 */
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_route_table.h"

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// The first route added that matches answers, however literal, parameter and rest segments mix
// at the head of the patterns and whichever came first.
TEST(SandboxRouteTable, FirstMatchingRouteInOrderAnswers)
{
    SandboxRouteTable table;
    const auto answering = [](int route) {
        return [route](SandboxContext &, const HttpRequest &) {
            return HttpResponse::raw(200, QByteArray::number(route), "text/plain");
        };
    };
    table.add("GET", QStringLiteral("/api/community/posts/{id}"), answering(0));
    // An empty method accepts any method: such routes answer GET below, and the last one DELETE
    // too.
    table.add({}, QStringLiteral("/{area}/community/status"), answering(1));
    table.add({}, QStringLiteral("/api/{name}"), answering(2));
    table.add("POST", QStringLiteral("/api/community/posts"), answering(3));
    table.add({}, QStringLiteral("/api/community/{what}"), answering(4));
    table.add({}, QStringLiteral("/**"), answering(5));

    struct Case
    {
        QByteArray method;
        QString path;
        int route;
        QString param;
        QString value;
    };
    // For example, GET /api/community/status fits routes 1 and 4, and 1 was added first. GET
    // /api/community/posts passes over route 3, which wants POST, and reaches 4. DELETE
    // /api/community/posts/7 passes over the GET route 0, no other pattern has its four segments,
    // and the rest pattern takes it.
    const std::vector<Case> cases = {
        {"GET", "/api/community/posts/7", 0, "id", "7"},
        {"GET", "/api/community/posts/7/", 0, "id", "7"},
        {"GET", "/api/community/status", 1, "area", "api"},
        {"GET", "/other/community/status", 1, "area", "other"},
        {"GET", "/api/community", 2, "name", "community"},
        {"POST", "/api/community/posts", 3, {}, {}},
        {"GET", "/api/community/posts", 4, "what", "posts"},
        {"GET", "/api", 5, "**", "api"},
        {"GET", "/", 5, "**", ""},
        {"DELETE", "/api/community/posts/7", 5, "**", "api/community/posts/7"},
    };
    SandboxContext context;
    for (const Case &c : cases) {
        HttpRequest request;
        request.method = c.method;
        request.path = c.path;
        // The lookup also writes the captured parameters into the request, so the request is not
        // const and its parameters are read only after this call.
        const SandboxHandler *handler = table.find(request);
        ASSERT_NE(handler, nullptr) << c.method.constData() << ' ' << c.path.toStdString();
        EXPECT_EQ((*handler)(context, request).body, QByteArray::number(c.route))
            << c.method.constData() << ' ' << c.path.toStdString();
        // Route 3 is purely literal and has no parameter to check. The root path still is checked:
        // its rest parameter exists with an empty value.
        if (!c.param.isEmpty()) {
            EXPECT_EQ(request.param(c.param), c.value) << c.path.toStdString();
        }
    }
}

} // namespace
} // namespace tovra::sandbox::test
