// Every route of the table, sent bodies of the wrong shape: not an object, or each field it reads
// with another type. None may answer 5xx.

#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_routes.h"
#include "sandbox_test_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace tovra::sandbox::test {
namespace {

constexpr char kProbePassword[] = "Tovra@2026";
constexpr int kMaxDiscoveryRounds = 6;

/// A value of the type a route reads, to get past the field into the next.
Json plausible(BodyField type)
{
    switch (type) {
    case BodyField::Text:
        // Long enough for the routes' length rules.
        return "Giá trị 12345";
    case BodyField::Integer:
    case BodyField::Number:
        return 1;
    case BodyField::Flag:
        return true;
    case BodyField::Object:
        return Json::object();
    case BodyField::Array:
        return Json::array();
    }
    return nullptr;
}

/// Sets `value` at a field path of the reader ("host.job", "ranges[].from").
void setPath(Json &root, const std::string &path, Json value)
{
    Json *at = &root;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = path.find('.', from);
        std::string part = path.substr(from, dot == std::string::npos ? dot : dot - from);
        const bool list = part.size() > 2 && part.compare(part.size() - 2, 2, "[]") == 0;
        if (list)
            part.resize(part.size() - 2);
        if (!at->is_object())
            *at = Json::object();
        Json *next = &(*at)[part];
        if (list) {
            if (!next->is_array() || next->empty())
                *next = Json::array({Json::object()});
            next = &(*next)[0];
        }
        if (dot == std::string::npos) {
            *next = std::move(value);
            return;
        }
        at = next;
        from = dot + 1;
    }
}

/// A path for the pattern: its parameters filled with ids the seed knows.
QString concretePath(const QString &pattern)
{
    static const std::map<QString, QString> params = {{u"{uid}"_qs, QString::fromLatin1(kDemoUid)},
                                                      {u"{id}"_qs, u"cm-post-003"_qs},
                                                      {u"{cid}"_qs, u"c1"_qs},
                                                      {u"{symbol}"_qs, u"FPT"_qs},
                                                      {u"**"_qs, u"x"_qs}};
    QStringList parts = pattern.split(QLatin1Char('/'));
    for (QString &part : parts) {
        if (const auto it = params.find(part); it != params.end())
            part = it->second;
        else if (part.startsWith(QLatin1Char('{')))
            part = u"1"_qs;
    }
    return parts.join(QLatin1Char('/'));
}

/// Routes that end the signed-in account or reset the sandbox run last.
bool endsTheSession(const QString &pattern)
{
    return pattern.contains(u"__sandbox"_qs) || pattern.contains(u"deactivate"_qs) ||
           pattern.contains(u"deletion"_qs);
}

TEST(SandboxBadBodies, NoRouteAnswers5xxForABodyOfTheWrongShape)
{
    SandboxFixture f;
    std::vector<std::pair<QByteArray, QString>> routes = sandboxRoutes().routes();
    std::stable_partition(routes.begin(), routes.end(),
                          [](const auto &route) { return !endsTheSession(route.second); });
    std::map<std::string, BodyField> read;
    std::set<std::string> learnt;
    RequestBody::observeReads(
        [&](const std::string &path, BodyField type) { read.emplace(path, type); });
    const Json wrongTypes[] = {"x",
                               7,
                               2.5,
                               true,
                               Json::object(),
                               Json::array(),
                               Json(std::numeric_limits<quint64>::max())};
    for (const auto &[routeMethod, pattern] : routes) {
        const QByteArray method = routeMethod.isEmpty() ? QByteArray("POST") : routeMethod;
        const QString path = concretePath(pattern);
        QByteArray token = f.client->idToken(QStringLiteral("demo@tovra.vn"), kProbePassword);
        const auto send = [&](const QByteArray &body) {
            const Reply reply = f.client->send(
                method, path, body,
                {{"authorization", "Bearer " + token}, {"content-type", "application/json"}});
            EXPECT_LT(reply.status, 500)
                << method.constData() << ' ' << path.toStdString() << ' ' << body.toStdString()
                << " → " << reply.body.left(300).toStdString();
            return reply;
        };
        for (const char *body : {"[]", "\"x\"", "7", "true", "null", "{\"a\":", "[{}]"})
            send(body);

        // The fields the route reads, learnt round by round as plausible values get it further.
        std::map<std::string, BodyField> fields;
        for (int round = 0; round < kMaxDiscoveryRounds; ++round) {
            Json body = Json::object();
            for (const auto &[field, type] : fields)
                setPath(body, field, plausible(type));
            read.clear();
            send(QByteArray::fromStdString(json::write(body)));
            const std::size_t known = fields.size();
            fields.insert(read.begin(), read.end());
            for (const auto &field : read)
                learnt.insert(field.first);
            if (fields.size() == known)
                break;
        }
        for (const auto &[field, type] : fields) {
            for (const Json &wrong : wrongTypes) {
                Json body = Json::object();
                for (const auto &[other, otherType] : fields)
                    setPath(body, other, plausible(otherType));
                setPath(body, field, wrong);
                send(QByteArray::fromStdString(json::write(body)));
            }
        }
    }
    RequestBody::observeReads({});
    // The probe reached into nested fields, so it was not stopped at the door.
    EXPECT_TRUE(learnt.contains("entity_id.type"));
    EXPECT_TRUE(learnt.contains("media.type"));
}

} // namespace
} // namespace tovra::sandbox::test
