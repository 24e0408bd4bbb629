/*
 * Declares the state, events and bloc behind the AMA carousel. The state pairs a load status with
 * the list, so a loading or failed state can still carry earlier entries. Both event types travel
 * through one variant.
 */
#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/data/cm_carousel_ama.h"
#include "features/community/domain/cm_enums.h"

#include <QList>

#include <memory>
#include <variant>

namespace tovra::community {

class CmFeedService;

struct CmAmaListState
{
    DataLoadStatus status = DataLoadStatus::initial;
    QList<CmCarouselAma> amas;

    // Memberwise equality, so two states are equal when the status and the whole list match.
    bool operator==(const CmAmaListState &) const = default;
};

struct CmGetAmaListEvent
{
    /// Shows the loading state first.
    bool refresh = false;
};
struct CmDeleteAmaEvent
{
    // Compared with the id of the carousel entry, not with its room id.
    QString postId;
};
using CmAmaListEvent = std::variant<CmGetAmaListEvent, CmDeleteAmaEvent>;

/// The AMAs of the carousel; a post deleted elsewhere leaves the list.
class CmAmaListBloc final : public CoreBloc<CmAmaListEvent, CmAmaListState>
{
    Q_OBJECT

public:
    explicit CmAmaListBloc(std::shared_ptr<CmFeedService> service, QObject *parent = nullptr);
    ~CmAmaListBloc() override;

    void close() override;

private:
    [[nodiscard]] QCoro::Task<> load(CmGetAmaListEvent event, Emitter emit);

    std::shared_ptr<CmFeedService> m_service;
};

// The unnamed pointer only selects this overload by type; the return type carries the answer.
PerRequest registryKind(const CmAmaListBloc *);

} // namespace tovra::community
