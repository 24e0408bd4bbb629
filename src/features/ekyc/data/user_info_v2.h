#pragma once

#include "shared/config/property_keys.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::ekyc {

/// The signed-in user's information as the backend sends it. Only the fields the application
/// core reads are typed; the identity record feature owns the rest.
struct UserInfoV2
{
    QString id;
    /// "incomplete", "pending", "complete" or "failed".
    QString ekycStatus;
    QStringList featureRegistrations;
    std::optional<QString> lastSignContract;
    QString previewContractUrl;
    QString previewSavingContract;
    nlohmann::ordered_json raw = nlohmann::ordered_json::object();

    /// Registered for the trading contest.
    [[nodiscard]] bool isMxRegistrations() const
    {
        return featureRegistrations.contains(QStringLiteral("mx"));
    }

    /// Also hands "user_properties" (absent counts as empty) to the property flags.
    [[nodiscard]] static UserInfoV2 fromJson(const nlohmann::ordered_json &json)
    {
        const auto text = [&json](const char *key) -> QString {
            const auto it = json.find(key);
            if (it == json.end() || !it->is_string())
                return {};
            return QString::fromStdString(it->get<std::string>());
        };
        UserInfoV2 info;
        if (json.is_object()) {
            info.raw = json;
            info.id = text("id");
            info.ekycStatus = text("ekyc_status");
            info.previewContractUrl = text("preview_contract_url");
            info.previewSavingContract = text("preview_saving_contract");
            if (json.contains("last_sign_contract") && json["last_sign_contract"].is_string())
                info.lastSignContract = text("last_sign_contract");
            if (const auto it = json.find("feature_registrations");
                it != json.end() && it->is_array()) {
                for (const auto &item : *it) {
                    if (item.is_string())
                        info.featureRegistrations.append(
                            QString::fromStdString(item.get<std::string>()));
                }
            }
        }
        const auto properties = json.is_object() ? json.find("user_properties") : json.end();
        property_keys::initUserProperty(properties != json.end() && properties->is_object()
                                            ? *properties
                                            : nlohmann::ordered_json::object());
        return info;
    }
};

} // namespace tovra::ekyc
