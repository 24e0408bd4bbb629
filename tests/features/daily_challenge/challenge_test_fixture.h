#pragma once

#include "core/i18n.h"

#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge::test {

/// The right option of the sandbox's question `text`, read from its seed.
inline QString sandboxRightAnswer(const QString &text)
{
    QFile file(assetsDir() + QStringLiteral("/../sandbox/fixtures/daily_challenge.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto seed = nlohmann::ordered_json::parse(file.readAll().toStdString());
    for (const auto &question : seed["questions"])
        if (QString::fromStdString(question["question"].get<std::string>()) == text)
            return QString::fromStdString(question["right_answer"].get<std::string>());
    return {};
}

} // namespace tovra::daily_challenge::test
