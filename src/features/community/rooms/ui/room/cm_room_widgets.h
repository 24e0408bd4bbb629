#pragma once

#include "widgets/controls/tap_area.h"
#include "widgets/images/sized_network_image.h"
#include "widgets/theme/theme_model.h"

#include <QImage>
#include <QLabel>
#include <QRgb>

#include <functional>

namespace tovra::community {

/// A label in one text style; `wrap` lets it take several lines.
[[nodiscard]] QLabel *roomText(const QString &text, const tovra::TextStyle &style, QWidget *parent,
                               bool wrap = false);
/// A rounded label with a fill: the membership pills and topic chips.
[[nodiscard]] QLabel *roomPill(const QString &text, QRgb fill, const tovra::TextStyle &style,
                               int height, int radius, QWidget *parent);
/// A section title of the room forms, with a red asterisk when required.
[[nodiscard]] QLabel *cmCreateRoomTitle(const QString &text, bool required, QWidget *parent);

/// The community's full-width button: blue while enabled, grey and inert otherwise.
class CmRoomButton final : public TapArea
{
    Q_OBJECT

public:
    CmRoomButton(const QString &label, int height, int fontSize, std::function<void()> onTap,
                 QWidget *parent = nullptr);

    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }

private:
    void restyle();

    QLabel *m_label;
    std::function<void()> m_onTap;
    bool m_active = true;
};

/// A picture from a local file or an address, cropped to fill and rounded (a circle when
/// `circle`); the placeholder while there is none or it fails.
class CmRoomPicture final : public QWidget
{
    Q_OBJECT

public:
    CmRoomPicture(bool circle, int radius, QWidget *parent = nullptr);

    /// A local file wins over the address.
    void show(const QString &filePath, const QString &url);
    /// Takes the height its width gives at `ratio` (width / height) in the page's column.
    void setAspectRatio(double ratio);
    [[nodiscard]] bool hasHeightForWidth() const override { return m_aspect > 0; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] bool showsPlaceholder() const { return picture().isNull(); }
    [[nodiscard]] const QString &source() const { return m_source; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] const QImage &picture() const;

    bool m_circle;
    int m_radius;
    double m_aspect = 0;
    QString m_source;
    QImage m_file;
    SizedNetworkImage *m_fromUrl;
};

/// A round room avatar.
[[nodiscard]] QWidget *roomAvatar(const QString &url, int diameter, QWidget *parent);

} // namespace tovra::community
