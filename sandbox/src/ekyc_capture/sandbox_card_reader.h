#pragma once

#include <QByteArray>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

/// The lines of text in a picture of a card (JPEG or PNG bytes); none when it cannot be read.
[[nodiscard]] QStringList readCardLines(const QByteArray &picture);

/// What a front shows, in the recognition's answer shape; null when no card number is on it.
[[nodiscard]] nlohmann::ordered_json cardFrontFields(const QStringList &lines);
/// What a back shows; null when no issue date is on it.
[[nodiscard]] nlohmann::ordered_json cardBackFields(const QStringList &lines);

} // namespace tovra::sandbox
