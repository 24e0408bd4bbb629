/*
 * Names the kinds of identity document and ties each one to its text through a table used by the
 * enum helpers.
 */
#pragma once

#include "core/enum_from_string.h"

#include <QString>

namespace tovra::account {

/// The kinds of identity document.
enum class DocumentType { cmnd, cmnd_12, cccd, cccd_chip };

/// "DocumentType." + name.
[[nodiscard]] QString documentTypeText(DocumentType type);

} // namespace tovra::account

namespace tovra {

// Has to precede documentTypeText(), whose call to enumText() uses this specialisation; a new kind
// needs its pair here too.
template<> struct EnumNames<account::DocumentType>
{
    static constexpr std::array kNames{
        std::pair{account::DocumentType::cmnd, std::string_view("cmnd")},
        std::pair{account::DocumentType::cmnd_12, std::string_view("cmnd_12")},
        std::pair{account::DocumentType::cccd, std::string_view("cccd")},
        std::pair{account::DocumentType::cccd_chip, std::string_view("cccd_chip")},
    };
};

} // namespace tovra

namespace tovra::account {

// For example, cccd_chip gives "DocumentType.cccd_chip".
inline QString documentTypeText(DocumentType type)
{
    return QStringLiteral("DocumentType.") + enumText(type);
}

} // namespace tovra::account
