/*
 * Lists the identity document kinds and pairs each with its text in an `EnumNames` specialisation,
 * from which the prefixed form is made.
 */
#pragma once

#include "core/enum_from_string.h"

#include <QString>

namespace tovra::ekyc {

/// The kinds of identity document.
enum class DocumentType { cmnd, cmnd_12, cccd, cccd_chip };

/// "DocumentType." + name.
[[nodiscard]] QString documentTypeText(DocumentType type);

} // namespace tovra::ekyc

namespace tovra {

// Must stand in the namespace that holds the primary template. A new enumerator needs its own pair
// here.
template<> struct EnumNames<ekyc::DocumentType>
{
    static constexpr std::array kNames{
        std::pair{ekyc::DocumentType::cmnd, std::string_view("cmnd")},
        std::pair{ekyc::DocumentType::cmnd_12, std::string_view("cmnd_12")},
        std::pair{ekyc::DocumentType::cccd, std::string_view("cccd")},
        std::pair{ekyc::DocumentType::cccd_chip, std::string_view("cccd_chip")},
    };
};

} // namespace tovra

namespace tovra::ekyc {

inline QString documentTypeText(DocumentType type)
{
    // For example, `cccd_chip` gives "DocumentType.cccd_chip".
    return QStringLiteral("DocumentType.") + enumText(type);
}

} // namespace tovra::ekyc
