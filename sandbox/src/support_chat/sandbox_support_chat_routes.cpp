/*
 * Serves a support chat to signed-in users, with the messages kept in the sandbox's store. Each
 * handler first gets its caller from one shared check, which also creates the table, and passes on
 * the refusal if there is one. Sending stores the user's message and the desk's answer together,
 * the answer dated a little ahead, and reading stops at the first message whose time has not come.
 * The delay thus needs no timer: a client sees the answer by asking again with the last number it
 * holds.
 */
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_support_chat.h"
#include "sandbox_support_chat_replies.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <variant>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Counted in QString's UTF-16 units, so a character outside the basic plane, such as many emoji,
// counts as two.
constexpr qsizetype kMaxMessageLength = 1000;
constexpr const char *kAgent = "agent";
constexpr const char *kUser = "user";

// The channel key is a setting of both sides, never built in: without one every call is refused.
QString supportChatChannelKey()
{
    // Read anew on each call; an unset variable gives an empty string, which the caller check
    // treats as no key.
    return qEnvironmentVariable("TOVRA_SUPPORT_CHAT_KEY");
}

HttpResponse supportChatError(int status, const char *message)
{
    return HttpResponse::json(status, Json{{"error", message}});
}

void ensureSupportChatTable(SandboxContext &context)
{
    // The primary key makes a repeated number within one user's conversation fail instead of
    // storing two messages under it.
    context.store.exec("CREATE TABLE IF NOT EXISTS support_chat_messages(uid TEXT NOT NULL, "
                       "seq INTEGER NOT NULL, author TEXT NOT NULL, text TEXT NOT NULL, "
                       "created_ms INTEGER NOT NULL, PRIMARY KEY(uid, seq))");
}

/// The signed-in user of a call that carries the channel's key; otherwise the refusal.
std::variant<SandboxAccount, HttpResponse> supportChatCaller(SandboxContext &context,
                                                             const HttpRequest &request)
{
    const QString key = supportChatChannelKey();
    // The empty key is ruled out first, as an empty header would otherwise equal it.
    if (key.isEmpty() || QString::fromUtf8(request.header("x-support-channel-key")) != key)
        return supportChatError(401, "The channel key is missing or wrong");
    const SandboxAuth auth = context.verifyIdToken(request.bearerToken());
    if (!auth.ok())
        return supportChatError(401, "Sign in to chat with support");
    std::optional<SandboxAccount> account = context.accountByUid(auth.uid);
    // A good token is not enough: its account may have been deleted or disabled since sign-in.
    if (!account || account->disabled)
        return supportChatError(401, "Sign in to chat with support");
    // The handlers all pass here before they touch the table, so none has to create it.
    ensureSupportChatTable(context);
    return std::move(*account);
}

// Numbers run per user. COALESCE turns the NULL of an empty conversation into 0, so the first
// message gets 1.
qint64 lastSeq(SandboxContext &context, const QString &uid)
{
    auto statement = context.store.prepare(
        "SELECT COALESCE(MAX(seq), 0) FROM support_chat_messages WHERE uid = ?");
    statement.bind(1, uid);
    return statement.step() ? statement.integer(0) : 0;
}

Json appendMessage(SandboxContext &context, const QString &uid, const char *author,
                   const QString &text, qint64 createdMs)
{
    const qint64 seq = lastSeq(context, uid) + 1;
    context.store
        .prepare("INSERT INTO support_chat_messages(uid, seq, author, text, created_ms) "
                 "VALUES(?,?,?,?,?)")
        .bind(1, uid)
        .bind(2, seq)
        .bind(3, QString::fromLatin1(author))
        .bind(4, text)
        .bind(5, createdMs)
        .run();
    return Json{{"seq", seq},
                {"author", author},
                {"text", text.toStdString()},
                {"created_at", isoFromMs(createdMs).toStdString()}};
}

// The messages after `after` that the desk has written by now. A reply still being typed holds
// back everything after it, so that a client asking from its last number never skips one.
Json visibleMessages(SandboxContext &context, const QString &uid, qint64 after)
{
    auto statement = context.store.prepare(
        "SELECT seq, author, text, created_ms FROM support_chat_messages WHERE uid = ? AND seq > ? "
        "ORDER BY seq");
    statement.bind(1, uid).bind(2, after);
    const qint64 now = context.nowMs();
    Json messages = Json::array();
    while (statement.step()) {
        // Stops instead of skipping. Say message 2 is sent at 10000 ms, its answer 3 is dated
        // 11500 and message 4 is sent at 11000: a call at 11000 returns nothing past 2. Were 4
        // returned, the client would ask for what follows 4 and miss 3. From 11500 on, both are
        // listed.
        if (statement.integer(3) > now)
            break;
        messages.push_back(Json{{"seq", statement.integer(0)},
                                {"author", statement.text(1).toStdString()},
                                {"text", statement.text(2).toStdString()},
                                {"created_at", isoFromMs(statement.integer(3)).toStdString()}});
    }
    return messages;
}

HttpResponse openConversation(SandboxContext &context, const HttpRequest &request)
{
    auto caller = supportChatCaller(context, request);
    if (auto *refused = std::get_if<HttpResponse>(&caller))
        return std::move(*refused);
    const auto &account = std::get<SandboxAccount>(caller);
    // Only an empty conversation is greeted; opening it again returns the messages already there.
    if (lastSeq(context, account.uid) == 0) {
        const auto fullName = account.profile.find("full_name");
        // A missing or non-string full_name falls back to the display name. An empty string does
        // not, and the greeting then says "bạn".
        const QString name = fullName != account.profile.end() && fullName->is_string()
                                 ? QString::fromStdString(fullName->get<std::string>())
                                 : account.displayName;
        appendMessage(context, account.uid, kAgent, supportChatGreeting(name), context.nowMs());
    }
    return HttpResponse::json(200, Json{{"conversation_id", account.uid.toStdString()},
                                        {"messages", visibleMessages(context, account.uid, 0)}});
}

HttpResponse listMessages(SandboxContext &context, const HttpRequest &request)
{
    auto caller = supportChatCaller(context, request);
    if (auto *refused = std::get_if<HttpResponse>(&caller))
        return std::move(*refused);
    const auto &account = std::get<SandboxAccount>(caller);
    bool ok = true;
    const QString given = request.queryValue(QStringLiteral("after"));
    // toLongLong clears ok for text that is not a number or does not fit; without "after", ok
    // stays true and the list starts at the first message.
    const qint64 after = given.isEmpty() ? 0 : given.toLongLong(&ok);
    if (!ok || after < 0)
        return supportChatError(400, "\"after\" must be a message number");
    return HttpResponse::json(200,
                              Json{{"messages", visibleMessages(context, account.uid, after)}});
}

HttpResponse sendMessage(SandboxContext &context, const HttpRequest &request)
{
    auto caller = supportChatCaller(context, request);
    if (auto *refused = std::get_if<HttpResponse>(&caller))
        return std::move(*refused);
    const auto &account = std::get<SandboxAccount>(caller);
    Json body;
    try {
        body = RequestBody(request).json();
    } catch (const std::exception &) {
        return supportChatError(400, "The body is not JSON");
    }
    if (!body.is_object() || !body.contains("text") || !body["text"].is_string())
        return supportChatError(400, "\"text\" must be a text");
    // Trimmed before the length check, so a message of spaces is refused as empty.
    const QString text = QString::fromStdString(body["text"].get<std::string>()).trimmed();
    if (text.isEmpty() || text.size() > kMaxMessageLength)
        return supportChatError(400, "\"text\" must hold 1 to 1000 characters");
    const qint64 now = context.nowMs();
    // Both rows are stored or neither: leaving before the commit rolls the first one back.
    SandboxTransaction transaction(context.store);
    Json message = appendMessage(context, account.uid, kUser, text, now);
    appendMessage(context, account.uid, kAgent, supportChatReply(text),
                  now + kSupportChatReplyDelayMs);
    transaction.commit();
    // Only the user's own message is returned; the answer is left for a later listing.
    return HttpResponse::json(200, Json{{"message", std::move(message)}});
}

} // namespace

void addSupportChatRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/support-chat/v1/conversation"), openConversation);
    table.add("GET", QStringLiteral("/support-chat/v1/conversation/messages"), listMessages);
    table.add("POST", QStringLiteral("/support-chat/v1/conversation/messages"), sendMessage);
}

} // namespace tovra::sandbox
