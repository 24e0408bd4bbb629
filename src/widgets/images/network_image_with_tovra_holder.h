#pragma once

#include "widgets/images/image_fit.h"
#include "widgets/images/sized_network_image.h"

#include <QWidget>

#include <optional>

namespace tovra {

/// A banner image from an address, with the brand placeholder while it loads or when there is
/// no address; clipped to the corner radius.
class NetworkImageWithTovraHolder final : public QWidget
{
    Q_OBJECT

public:
    NetworkImageWithTovraHolder(std::optional<QString> url, ImageFit fit,
                                std::optional<double> cornerRadius = std::nullopt,
                                QWidget *parent = nullptr);

    void setUrl(const std::optional<QString> &url);
    [[nodiscard]] bool showsPlaceholder() const { return m_picture->image().isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void bannerHolder(QPainter &painter, const QRectF &box) const;

    std::optional<QString> m_url;
    ImageFit m_fit;
    std::optional<double> m_radius;
    SizedNetworkImage *m_picture;
};

} // namespace tovra
