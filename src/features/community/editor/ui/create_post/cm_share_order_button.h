#pragma once

#include "features/buysell/data/model/order_record.h"
#include "widgets/controls/tap_area.h"

#include <functional>

namespace tovra::community {

/// The order detail's bordered "community share" button: past the community gate it opens the
/// post editor with the order attached.
class CmShareOrderButtonBordered final : public TapArea
{
public:
    CmShareOrderButtonBordered(buysell::Order order,
                               std::function<void(const buysell::Order &)> openEditor,
                               QWidget *parent = nullptr);

private:
    void share();

    buysell::Order m_order;
    std::function<void(const buysell::Order &)> m_openEditor;
};

} // namespace tovra::community
