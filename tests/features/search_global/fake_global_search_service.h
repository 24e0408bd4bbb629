/*
 * Stands in for the search backend: each request is written down as a short text, waits one turn
 * of the event loop, and is then answered from data the test filled in, or fails. The requests
 * share one private step, `answer()`, which records, waits and throws. The data is held through a
 * shared pointer, so a test can go on changing answers and counting requests after the service has
 * been handed over.
 */
#pragma once

#include "features/search_global/data/global_search_service.h"

#include <QCoroTimer>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace tovra::search_global::search_fakes {

/// Answers from what the test put in after one event-loop turn; records every request.
class FakeGlobalSearchService final : public GlobalSearchService
{
public:
    struct Data
    {
        SearchResultAll all;
        /// Stock pages by number, from 1.
        QList<QList<market::CompanySimple>> stockPages;
        QList<CmPost> posts;
        QStringList hotKeywords;
        QStringList suggestions;
        // Read after the wait, so setting it also fails a request that is already under way. It
        // stays set until the test clears it.
        bool fail = false;
        // Also holds the requests that failed, in the order in which they began.
        QStringList requests;
    };

    explicit FakeGlobalSearchService(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

    QCoro::Task<SearchResultAll> searchAll(QString keyword) override
    {
        const QString request = u"all:"_qs + keyword;
        co_await answer(request);
        co_return m_data->all;
    }
    QCoro::Task<QList<market::CompanySimple>> searchCompany(QString keyword, int page) override
    {
        // Page 1 for "FPT" is recorded as "stock:FPT:1".
        const QString request = u"stock:"_qs + keyword + u":"_qs + QString::number(page);
        co_await answer(request);
        // Pages count from 1 and the list from 0. A page past the last is empty rather than an
        // error, which is how a caller finds the end; page 0 is not allowed for.
        co_return page <= m_data->stockPages.size() ? m_data->stockPages.at(page - 1)
                                                    : QList<market::CompanySimple>{};
    }
    QCoro::Task<QList<CmPost>> searchCmPost(QString keyword, std::optional<qint64> before,
                                            int size) override
    {
        // A first page has no row id to start before and is recorded with "-", as in
        // "post:x:-:10".
        const QString request = u"post:"_qs + keyword + u":"_qs +
                                (before ? QString::number(*before) : u"-"_qs) + u":"_qs +
                                QString::number(size);
        co_await answer(request);
        QList<CmPost> page;
        // Keeps posts with a smaller row id than `before`: of 30, 20 and 10, asking before 20
        // leaves 10. A post without an id counts as 0.
        for (const CmPost &post : m_data->posts)
            if (!before || post.rowId.value_or(0) < *before)
                page.append(post);
        // At most two posts per page whatever `size` says, so that three posts are enough to test
        // paging.
        co_return page.mid(0, 2);
    }
    QCoro::Task<QList<CmUser>> searchCmUser(QString keyword, std::optional<qint64>) override
    {
        const QString request = u"user:"_qs + keyword;
        co_await answer(request);
        co_return {};
    }
    QCoro::Task<QList<CmRoomBasics>> searchCmRoom(QString keyword, std::optional<qint64>) override
    {
        const QString request = u"room:"_qs + keyword;
        co_await answer(request);
        co_return {};
    }
    QCoro::Task<QList<magazine::Article>> searchNews(QString keyword,
                                                     std::optional<qint64>) override
    {
        const QString request = u"news:"_qs + keyword;
        co_await answer(request);
        co_return {};
    }
    QCoro::Task<QList<EduItem>> searchEdu(QString keyword) override
    {
        const QString request = u"edu:"_qs + keyword;
        co_await answer(request);
        co_return {};
    }
    QCoro::Task<QStringList> getHotKeywords() override
    {
        const QString request = u"hot"_qs;
        co_await answer(request);
        co_return m_data->hotKeywords;
    }
    QCoro::Task<QStringList> getSuggestionsForKeyword(QString keyword) override
    {
        const QString request = u"suggest:"_qs + keyword;
        co_await answer(request);
        co_return m_data->suggestions;
    }

private:
    QCoro::Task<> answer(QString request)
    {
        m_data->requests.append(request);
        // The timer lives in the coroutine's frame and so survives the wait. It has to be started
        // first, as awaiting an idle timer does not suspend.
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        if (m_data->fail)
            throw std::runtime_error("search failed");
    }

    std::shared_ptr<Data> m_data;
};

} // namespace tovra::search_global::search_fakes
