#pragma once

#include "features/community/data/cm_create_post_records.h"

#include <QCoroTask>
#include <QList>

namespace tovra::community {

/// One GIF of the search: its full-size rendition; a size that does not read is 0.
struct CmGifResult
{
    QString id;
    QString title;
    GifMedia media;

    bool operator==(const CmGifResult &) const = default;
};

/// The GIF search service (its address and key are settings). An empty query lists the
/// trending GIFs. A refused or failed request throws with the service's message.
class CmGifSearch
{
public:
    virtual ~CmGifSearch() = default;
    [[nodiscard]] virtual QCoro::Task<QList<CmGifResult>> search(QString query, int limit) = 0;
};

class CmGifSearchImpl final : public CmGifSearch
{
public:
    CmGifSearchImpl();
    [[nodiscard]] QCoro::Task<QList<CmGifResult>> search(QString query, int limit) override;

private:
    QString m_root;
    QString m_apiKey;
};

} // namespace tovra::community
