#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace tovra::premium {

/// An asset picture ("premium/ic_done.svg", a PNG too) drawn to cover its box, with optional
/// rounded corners.
class PremiumPicture final : public QWidget
{
    Q_OBJECT

public:
    /// `assetPath` as the code names it, "assets/…".
    PremiumPicture(const QString &assetPath, QSize size, QWidget *parent = nullptr,
                   double cornerRadius = 0);
    ~PremiumPicture() override;

    [[nodiscard]] const QString &assetPath() const { return m_assetPath; }
    /// Whether the file was found and read.
    [[nodiscard]] bool isLoaded() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_assetPath;
    double m_cornerRadius;
    QImage m_image;
    std::unique_ptr<QSvgRenderer> m_svg;
};

} // namespace tovra::premium
