#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

namespace tovra::market {

/// The picks of a member list from which a watch list is made: a selection mode and the picked
/// symbols in pick order. Leaving the mode keeps the picks.
class StockPickSelection
{
public:
    /// The counter turns red above this; picking more is allowed.
    static constexpr int kSuggestedMax = 20;

    [[nodiscard]] bool isSelecting() const { return m_selecting; }
    [[nodiscard]] bool hasSelection() const { return !m_picked.isEmpty(); }
    [[nodiscard]] const QStringList &picked() const { return m_picked; }
    /// "3/20".
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool isOverSuggested() const { return m_picked.size() > kSuggestedMax; }

    void enter() { m_selecting = true; }
    void leave() { m_selecting = false; }
    void toggle(const QString &symbol);
    void clear() { m_picked.clear(); }
    /// After a created watch list: out of the mode, nothing picked.
    void finish();

private:
    bool m_selecting = false;
    QStringList m_picked;
};

/// Opens the watch-list creation sheet with the picks and a suggested name; true when a list
/// was created. Installed by the watch-list feature; without it "done" creates nothing.
using CreateWatchList = std::function<QCoro::Task<bool>(QStringList symbols, QString suggest)>;
void setMarketCreateWatchList(CreateWatchList create);
[[nodiscard]] const CreateWatchList &marketCreateWatchList();

} // namespace tovra::market
