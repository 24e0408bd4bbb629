/*
 * Renders the pictures with QPainter into in-memory images of fixed size, so the layout is in
 * plain pixel coordinates. The face is drawn relative to a box, the portrait places that box on a
 * plain background, and the card front scales the whole portrait into its photo area. Both card
 * sides take an IdentityCardText, so passing the same one to each keeps them consistent. Drawing
 * text needs a QGuiApplication to exist.
 */
#pragma once

// Identity pictures drawn at test time: a made-up card front (with a drawn face), its back and
// a portrait. Nothing here comes from a real document.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

namespace tovra::test {

// The strings are drawn as given, with no check of format or length. The front shows all of them
// but `issued`, which appears on the back.
struct IdentityCardText
{
    QString number = QStringLiteral("001099012345");
    QString name = QStringLiteral("NGUYỄN VĂN AN");
    QString birthday = QStringLiteral("15/08/1995");
    QString expiry = QStringLiteral("15/08/2035");
    QString issued = QStringLiteral("20/04/2021");
};

/// A shaded face centred in `box`: skin oval, dark eyes and brows, a lighter nose, a mouth.
inline void paintIdentityFace(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const QPointF c = box.center();
    const double w = box.width();
    const double h = box.height();
    // Painted back to front: this dark oval goes first and the skin covers most of it. In a 400 by
    // 500 box it shows 50 pixels above the skin and reaches 10 pixels above the box.
    painter.setBrush(QColor(60, 45, 35));
    painter.drawEllipse(QRectF(c.x() - w * 0.47, c.y() - h * 0.52, w * 0.94, h * 0.80));
    QRadialGradient skin(c, w * 0.5);
    skin.setColorAt(0, QColor(238, 200, 170));
    skin.setColorAt(1, QColor(200, 150, 120));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(c.x() - w * 0.40, c.y() - h * 0.42, w * 0.80, h * 0.90));
    painter.setBrush(QColor(40, 30, 25));
    // `side` mirrors brow and eye about the centre: with a width of 400 the eyes sit 68 pixels to
    // its left and right. The ellipse overload used here takes a centre and radii, not a
    // rectangle.
    for (const double side : {-1.0, 1.0}) {
        painter.drawRoundedRect(
            QRectF(c.x() + side * w * 0.17 - w * 0.12, c.y() - h * 0.17, w * 0.24, h * 0.04), 4, 4);
        painter.drawEllipse(QPointF(c.x() + side * w * 0.17, c.y() - h * 0.07), w * 0.08, h * 0.04);
    }
    painter.setBrush(QColor(250, 215, 190));
    painter.drawRect(QRectF(c.x() - w * 0.04, c.y() - h * 0.08, w * 0.08, h * 0.2));
    painter.setBrush(QColor(150, 70, 70));
    painter.drawEllipse(QRectF(c.x() - w * 0.14, c.y() + h * 0.21, w * 0.28, h * 0.07));
    painter.restore();
}

inline QImage identityPortrait()
{
    // The 3:4 shape matches the 300 by 400 photo area on the card, so scaling does not distort the
    // face.
    QImage portrait(600, 800, QImage::Format_RGB32);
    portrait.fill(QColor(210, 225, 240));
    QPainter painter(&portrait);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIdentityFace(painter, QRectF(100, 150, 400, 500));
    return portrait;
}

inline QImage identityCardFront(const IdentityCardText &text = {})
{
    QImage card(1200, 760, QImage::Format_RGB32);
    card.fill(QColor(235, 242, 250));
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    QFont title(QStringLiteral("Roboto"));
    // A pixel size keeps the text the same height whatever the screen's resolution.
    title.setPixelSize(40);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(0, 30, 1200, 60), Qt::AlignCenter, QStringLiteral("CĂN CƯỚC CÔNG DÂN"));
    // The portrait with its own background, as a card's photo is printed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(40, 150, 300, 400), identityPortrait());
    QFont body(QStringLiteral("Roboto"));
    body.setPixelSize(40);
    painter.setFont(body);
    // The point is the left end of the baseline, and the text does not wrap: a line has 780 pixels
    // before the card's right edge.
    painter.drawText(QPointF(420, 200), QStringLiteral("Số: ") + text.number);
    painter.drawText(QPointF(420, 300), QStringLiteral("Họ và tên: ") + text.name);
    painter.drawText(QPointF(420, 400), QStringLiteral("Ngày sinh: ") + text.birthday);
    painter.drawText(QPointF(420, 500), QStringLiteral("Giới tính: Nam"));
    painter.drawText(QPointF(420, 620), QStringLiteral("Có giá trị đến: ") + text.expiry);
    return card;
}

inline QImage identityCardBack(const IdentityCardText &text = {})
{
    QImage card(1200, 760, QImage::Format_RGB32);
    card.fill(QColor(245, 245, 240));
    QPainter painter(&card);
    painter.setPen(Qt::black);
    QFont body(QStringLiteral("Roboto"));
    body.setPixelSize(40);
    painter.setFont(body);
    painter.drawText(QPointF(60, 150), QStringLiteral("Đặc điểm nhân dạng: Nốt ruồi"));
    painter.drawText(QPointF(60, 300), QStringLiteral("Ngày cấp: ") + text.issued);
    painter.drawText(QPointF(60, 450), QStringLiteral("CỤC CẢNH SÁT QUẢN LÝ HÀNH CHÍNH"));
    painter.setBrush(QColor(180, 40, 40));
    // Without this the disc would get the black outline of the pen used for the text.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(850, 480, 220, 220));
    return card;
}

} // namespace tovra::test
