#pragma once

#include "features/account/data/document_type.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tovra::ekyc {

/// The card front being prepared in the capture flow.
struct DocumentExtractFrontV2
{
    QString nationNumber;
    QString name;
    std::optional<QDate> dateOfBirth;
    QString domicile;
    std::optional<QString> permanentAddress;
    std::optional<account::DocumentType> documentType;
    std::optional<QDate> dateOfExpiry;

    bool operator==(const DocumentExtractFrontV2 &) const = default;
};

/// The card back being prepared; `nation` and `religion` only ever come from the record.
struct DocumentExtractBackV2
{
    std::optional<QDate> dateOfIssue;
    std::optional<QString> nation;
    std::optional<QString> personalIdentification;
    std::optional<QString> placeOfIssue;
    std::optional<QString> religion;

    /// A copy with the given fields replaced; none keeps a field.
    [[nodiscard]] DocumentExtractBackV2
    copyWith(std::optional<QDate> issue, std::optional<QString> identification = std::nullopt,
             std::optional<QString> place = std::nullopt) const
    {
        DocumentExtractBackV2 copy = *this;
        if (issue)
            copy.dateOfIssue = issue;
        if (identification)
            copy.personalIdentification = identification;
        if (place)
            copy.placeOfIssue = place;
        return copy;
    }

    bool operator==(const DocumentExtractBackV2 &) const = default;
};

struct DocumentExtractV2
{
    std::optional<DocumentExtractFrontV2> front;
    std::optional<DocumentExtractBackV2> back;
    std::optional<QString> frontImage;
    std::optional<QString> backImage;
    /// "Nam" or "Nữ" once chosen.
    std::optional<QString> gender;

    bool operator==(const DocumentExtractV2 &) const = default;
};

} // namespace tovra::ekyc
