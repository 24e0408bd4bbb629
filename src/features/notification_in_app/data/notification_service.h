#pragma once

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace tovra::notification_in_app {

/// One in-app notification; the application core reads only its payload's "type".
struct InAppNotification
{
    QString id;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();

    [[nodiscard]] QString type() const
    {
        const auto it = payload.find("type");
        return it != payload.end() && it->is_string()
                   ? QString::fromStdString(it->get<std::string>())
                   : QString();
    }
};

/// The in-app notifications. Until the notification feature provides the document reader
/// there are none.
class NotificationService
{
public:
    virtual ~NotificationService() = default;

    /// The 10 newest notifications of the signed-in user (the count does not change the limit).
    [[nodiscard]] virtual QCoro::Task<std::vector<InAppNotification>>
    getFirstNotificationsByCount(int count)
    {
        Q_UNUSED(count);
        co_return {};
    }
};

} // namespace tovra::notification_in_app
