#pragma once

#include "features/search_global/data/search_records.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

namespace tovra::search_global {

/// The backend's search: one combined search, a paged search per kind, the most searched
/// keywords and keyword suggestions. Backend errors and answers of the wrong shape reach the
/// caller; a bad element of a list is skipped and recorded.
class GlobalSearchService
{
public:
    virtual ~GlobalSearchService() = default;

    [[nodiscard]] virtual QCoro::Task<SearchResultAll> searchAll(QString keyword) = 0;
    /// `page` counts from 1.
    [[nodiscard]] virtual QCoro::Task<QList<market::CompanySimple>> searchCompany(QString keyword,
                                                                                  int page) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>>
    searchCmPost(QString keyword, std::optional<qint64> beforeDbRowId = {}, int size = 10) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmUser>>
    searchCmUser(QString keyword, std::optional<qint64> beforeId = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmRoomBasics>>
    searchCmRoom(QString keyword, std::optional<qint64> beforeId = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<magazine::Article>>
    searchNews(QString keyword, std::optional<qint64> beforeId = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<EduItem>> searchEdu(QString keyword) = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> getHotKeywords() = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> getSuggestionsForKeyword(QString keyword) = 0;
};

/// Over `ApiManagerV2`; every search goes to the backend address + "community/searches/universe".
class GlobalSearchServiceImpl final : public GlobalSearchService
{
public:
    GlobalSearchServiceImpl();

    [[nodiscard]] QCoro::Task<SearchResultAll> searchAll(QString keyword) override;
    [[nodiscard]] QCoro::Task<QList<market::CompanySimple>> searchCompany(QString keyword,
                                                                          int page) override;
    [[nodiscard]] QCoro::Task<QList<CmPost>>
    searchCmPost(QString keyword, std::optional<qint64> beforeDbRowId = {}, int size = 10) override;
    [[nodiscard]] QCoro::Task<QList<CmUser>>
    searchCmUser(QString keyword, std::optional<qint64> beforeId = {}) override;
    [[nodiscard]] QCoro::Task<QList<CmRoomBasics>>
    searchCmRoom(QString keyword, std::optional<qint64> beforeId = {}) override;
    [[nodiscard]] QCoro::Task<QList<magazine::Article>>
    searchNews(QString keyword, std::optional<qint64> beforeId = {}) override;
    [[nodiscard]] QCoro::Task<QList<EduItem>> searchEdu(QString keyword) override;
    [[nodiscard]] QCoro::Task<QStringList> getHotKeywords() override;
    [[nodiscard]] QCoro::Task<QStringList> getSuggestionsForKeyword(QString keyword) override;

private:
    QString m_baseUrl;
    QString m_universeUrl;
};

} // namespace tovra::search_global
