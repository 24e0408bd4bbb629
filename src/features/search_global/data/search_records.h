#pragma once

#include "features/magazine/domain/model/article.h"
#include "features/market/domain/model/company_simple.h"
#include "features/search_global/data/search_community_records.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::search_global {

/// One lesson of the education course found by the search.
struct EduItem
{
    QString id;
    QString chapterTitle;
    QString sectionTitle;

    bool operator==(const EduItem &) const = default;
    /// Absent or null texts are empty; "chapter_id" and "section_id" must be texts too.
    [[nodiscard]] static EduItem fromMap(const nlohmann::ordered_json &map);
};

/// The combined search's answer.
struct SearchResultAll
{
    QList<market::CompanySimple> companies;
    QList<EduItem> educations;
    QList<magazine::Article> news;
    QList<CmPost> posts;
    QList<CmRoomBasics> rooms;
    QList<CmUser> users;

    bool operator==(const SearchResultAll &) const = default;
    [[nodiscard]] bool isEmpty() const
    {
        return companies.isEmpty() && educations.isEmpty() && news.isEmpty() && posts.isEmpty() &&
               rooms.isEmpty() && users.isEmpty();
    }
};

} // namespace tovra::search_global
