#pragma once

#include "widgets/controls/tap_area.h"

#include <QImage>

namespace tovra::premium {

/// The VIP banner: its picture covers a 43 : 15 box with rounded corners and a soft shadow.
class VipBannerWidget final : public TapArea
{
    Q_OBJECT

public:
    /// The flag is kept for the callers that pass it; the banner does not read it.
    VipBannerWidget(std::function<void()> onTap, bool flag, QWidget *parent = nullptr);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace tovra::premium
