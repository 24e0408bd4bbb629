#pragma once

#include <QCoroTask>
#include <QStringList>

namespace tovra::search_global {

/// The user's last five submitted keywords, oldest first, in the preferences.
class SearchHistoryService
{
public:
    virtual ~SearchHistoryService() = default;

    static constexpr int kMaxKeywords = 5;

    [[nodiscard]] virtual QStringList keywords() const;
    /// Moves or appends the keyword to the newest end, dropping the oldest past five.
    [[nodiscard]] virtual QCoro::Task<> add(QString keyword);
    [[nodiscard]] virtual QCoro::Task<> removeAll();
};

} // namespace tovra::search_global
