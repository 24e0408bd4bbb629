#pragma once

#include <QString>
#include <QWidget>

#include <array>

namespace tovra::vip_dashboard {

/// One benefit of the VIP membership.
struct VipEndow
{
    QString title;
    QString text;
    /// "assets/…"
    QString image;
};

/// The six benefits on a white panel, in order, with a divider after each but the last. The
/// list does not scroll by itself.
class VipUserEndow final : public QWidget
{
    Q_OBJECT

public:
    explicit VipUserEndow(QWidget *parent = nullptr);

    [[nodiscard]] static std::array<VipEndow, 6> endows();
    /// The entry at `index`: the picture beside its title and text.
    [[nodiscard]] QWidget *buildEndowCell(int index);
};

} // namespace tovra::vip_dashboard
