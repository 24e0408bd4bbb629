#pragma once

#include <QAbstractButton>

#include <functional>

class QSvgRenderer;

namespace tovra {

/// A square sign-in button with a provider picture in the middle.
class SocialIconButton final : public QAbstractButton
{
    Q_OBJECT

public:
    /// `svgAsset` is relative to the assets folder, e.g. "icons/google_logo.svg".
    SocialIconButton(std::function<void()> onPressed, const QString &svgAsset,
                     QWidget *parent = nullptr);

    [[nodiscard]] QString asset() const { return m_asset; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onPressed;
    QString m_asset;
    QSvgRenderer *m_svg = nullptr;
};

} // namespace tovra
