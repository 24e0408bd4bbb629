#pragma once

#include <QImage>
#include <QWidget>

namespace tovra {

/// A round avatar from an image address; the empty-account picture when there is none or it
/// fails.
class CircleNetworkImage final : public QWidget
{
    Q_OBJECT

public:
    CircleNetworkImage(QString url, double diameter, QWidget *parent = nullptr);

    void setUrl(const QString &url);
    /// The image is kept at the diameter in device pixels.
    [[nodiscard]] int storedWidth() const;
    [[nodiscard]] QString cacheKey() const;
    [[nodiscard]] bool showsFallback() const { return m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();

    QString m_url;
    double m_diameter;
    QImage m_image;
    int m_generation = 0;
};

} // namespace tovra
