#pragma once

#include <QString>

namespace tovra::firestore {
struct DocumentSnapshot;
}

namespace tovra::ekyc {

/// The company of a "companies/{symbol}" document, as far as the card game shows it.
struct CompanySimple
{
    QString symbol;
    QString companyName;

    /// The symbol from "symbol", else the document id; the name from "company_name" ("" when
    /// absent). A missing document fails with DocumentException("not-found").
    [[nodiscard]] static CompanySimple fromSnapshot(const firestore::DocumentSnapshot &document);

    bool operator==(const CompanySimple &) const = default;
};

} // namespace tovra::ekyc
