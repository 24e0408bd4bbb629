/*
 * Decides who may read or write the notification documents of the sandbox's document store. Each
 * answer has three values: true or false settles the matter, and none means the rule has no say.
 * Read marks are settled by the path alone, while a notification is settled by its recipient
 * field, so reading needs both the path check and the addressed-to check.
 */
#include "sandbox_notification_rules.h"

#include "sandbox_document_store.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

// Matches exactly two segments: "read_notifications/u1" does, the bare collection and
// "read_notifications/u1/x" do not.
bool isReadMarkDocument(const QStringList &parts)
{
    return parts.size() == 2 && parts[0] == QLatin1String("read_notifications");
}

// Matches the collection and everything below it, at any depth.
bool isNotificationPath(const QStringList &parts)
{
    return !parts.isEmpty() && parts[0] == QLatin1String("notifications");
}

} // namespace

std::optional<bool> notificationPathReadable(const QString &uid, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (isReadMarkDocument(parts))
        return parts[1] == uid;
    // What is left of this collection, such as the collection itself or deeper paths, is closed
    // even to the owner of the marks.
    if (parts.size() >= 1 && parts[0] == QLatin1String("read_notifications"))
        return false;
    // Notification paths end here too: whether one is readable depends on its fields, which
    // notificationAddressedTo examines.
    return std::nullopt;
}

std::optional<bool> notificationPathWritable(const QString &uid, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (isReadMarkDocument(parts))
        return parts[1] == uid;
    // value(0) gives an empty string when there is no such element, so no size test is needed.
    if (isNotificationPath(parts) || parts.value(0) == QLatin1String("read_notifications"))
        return false;
    return std::nullopt;
}

std::optional<bool> notificationAddressedTo(const QString &uid, const QString &path,
                                            const nlohmann::ordered_json &fields)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (!isNotificationPath(parts) || parts.size() != 2)
        return std::nullopt;
    const auto recipient = fields.find("user_id");
    // Fields come wrapped by type, as in {"user_id": {"stringValue": "u1"}}. Without a wrapped
    // recipient the notification is addressed to nobody.
    if (recipient == fields.end() || !recipient->is_object())
        return false;
    // An empty recipient means everybody, so a missing stringValue must not read as empty. The
    // "\x01" default makes it match no one unless a uid were that very text.
    const std::string to = recipient->value("stringValue", std::string("\x01"));
    return to.empty() || to == "all" || to == uid.toStdString();
}

namespace {

class NotificationDocumentRule final : public SandboxDocumentRule
{
public:
    std::optional<bool> pathReadable(SandboxContext &, const QString &uid,
                                     const QString &path) const override
    {
        return notificationPathReadable(uid, path);
    }
    std::optional<bool> pathWritable(const QString &uid, const QString &path) const override
    {
        return notificationPathWritable(uid, path);
    }
    std::optional<bool> addressedTo(const QString &uid, const QString &path,
                                    const nlohmann::ordered_json &fields) const override
    {
        return notificationAddressedTo(uid, path, fields);
    }
    bool closesBelow() const override { return false; }
};

} // namespace

const SandboxDocumentRule &notificationDocumentRule()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The rule has no state to share.
    static const NotificationDocumentRule rule;
    return rule;
}

} // namespace tovra::sandbox
