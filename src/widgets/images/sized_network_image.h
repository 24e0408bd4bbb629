#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class QWidget;

namespace tovra {

/// A picture from an address for a widget that draws it, decoded no larger than it takes to
/// cover the widget: a banner sent at several times the size it is shown would otherwise be kept
/// whole for as long as its page lives. It is asked for once the widget has a size, and again
/// when the widget grows past what it was decoded for; the picture shown stays until the new
/// one comes. The widget is repainted when a picture arrives.
class SizedNetworkImage final : public QObject
{
public:
    explicit SizedNetworkImage(QWidget *owner);

    /// Drops the picture shown and asks for the one at `url` (none when empty).
    void setUrl(const QString &url);
    [[nodiscard]] const QString &url() const { return m_url; }
    [[nodiscard]] const QImage &image() const { return m_image; }

    /// The box `pixels` rounded up to whole steps, so a widget resized a little each frame asks
    /// for few pictures.
    [[nodiscard]] static QSize requestBox(QSize pixels);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void request();
    [[nodiscard]] QSize ownerPixels() const;

    QWidget *m_owner;
    QString m_url;
    QImage m_image;
    QSize m_requested;
    int m_generation = 0;
};

} // namespace tovra
