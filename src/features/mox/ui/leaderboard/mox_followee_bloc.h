#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/domain/cm_enums.h"
#include "features/mox/data/mox_records.h"

#include <QList>

#include <functional>
#include <memory>
#include <variant>

namespace tovra::mox {

class MoxService;

struct MoxFolloweeState
{
    /// The rows loaded so far, in the backend's order.
    QList<MoxFollowee> data;
    community::DataLoadStatus status = community::DataLoadStatus::initial;
    bool hasMore = true;

    /// No value equality: every emitted state reaches the board.
    bool operator==(const MoxFolloweeState &) const { return false; }
    [[nodiscard]] MoxFolloweeState copyWith(community::DataLoadStatus newStatus) const
    {
        MoxFolloweeState next = *this;
        next.status = newStatus;
        return next;
    }
};

struct MoxGetFolloweeEvent
{};
struct MoxLoadMoreFolloweeEvent
{};
using MoxFolloweeEvent = std::variant<MoxGetFolloweeEvent, MoxLoadMoreFolloweeEvent>;

/// The pages of contestants whose contest portfolio the user follows; one per board.
class MoxFolloweeBloc final : public CoreBloc<MoxFolloweeEvent, MoxFolloweeState>
{
    Q_OBJECT

public:
    static constexpr qsizetype kPageSize = 10;

    MoxFolloweeBloc(std::unique_ptr<MoxService> service, std::function<QString()> userId,
                    QObject *parent = nullptr);
    ~MoxFolloweeBloc() override;

private:
    /// The first page, or with `more` the one after the followees held.
    [[nodiscard]] QCoro::Task<> loadPage(bool more, Emitter emit);

    std::unique_ptr<MoxService> m_service;
    std::function<QString()> m_userId;
};

} // namespace tovra::mox
