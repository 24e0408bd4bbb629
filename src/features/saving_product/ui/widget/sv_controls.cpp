#include "features/saving_product/ui/widget/sv_controls.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace tovra::saving_product {

QLinearGradient savingGradient(const QRectF &rect, QColor from, QColor to)
{
    QLinearGradient gradient(rect.left(), 0, rect.right(), 0);
    gradient.setColorAt(0, from.isValid() ? from : QColor::fromRgba(palette::kSavingSalmon));
    gradient.setColorAt(1, to.isValid() ? to : QColor::fromRgba(palette::kSavingOrange));
    return gradient;
}

QLabel *svLabel(const QString &text, int size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(TextStyle{size, weight, size + 6, color}.styleSheet());
    return label;
}

SvPicture::SvPicture(const QString &fileName, QSize size, QWidget *parent)
    : QWidget(parent), m_path(assetsDir() + QStringLiteral("/sv_product/") + fileName)
{
    setFixedSize(size);
}

void SvPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QSvgRenderer renderer(m_path);
    renderer.render(&painter, rect());
}

SvButton::SvButton(const QString &title, std::function<void()> onPressed, bool greyed,
                   QWidget *parent)
    : QAbstractButton(parent), m_greyed(greyed)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void SvButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey = ThemeModel::current().unselectedWidgetColor;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path,
                     m_greyed ? QBrush(grey) : QBrush(savingGradient(QRectF(rect()), {}, {})));
    painter.setPen(Qt::white);
    painter.setFont(TextStyle{16, 700, 22, Qt::white}.font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

SavingButton::SavingButton(const QString &title, std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent), m_title(title)
{
    setObjectName(QStringLiteral("saving_button"));
    // The title is painted: assistive tools read it from the name.
    setAccessibleName(title);
    setFixedHeight(int(SizeConfig::calculateVertical(90)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SavingButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor::fromRgba(palette::kWhite));
    const QRectF button = QRectF(rect()).adjusted(16, 12, -16, -(height() - 60));
    QPainterPath path;
    path.addRoundedRect(button, 8, 8);
    painter.fillPath(path, savingGradient(button, {}, {}));
    painter.setPen(Qt::white);
    painter.setFont(TextStyle{16, 700, 22, Qt::white}.font());
    painter.drawText(button, Qt::AlignCenter, m_title);
}

SvText::SvText(Args args, QWidget *parent) : TapArea(args.onTap, parent), m_args(std::move(args))
{
    setAccessibleName(m_args.text);
    if (!m_args.onTap) {
        unsetCursor();
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void SvText::setText(const QString &text)
{
    m_args.text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize SvText::sizeHint() const
{
    const QFontMetrics metrics(TextStyle{m_args.size, m_args.weight, m_args.size + 6}.font());
    return {metrics.horizontalAdvance(m_args.text) + 2, metrics.height() + 4};
}

void SvText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(TextStyle{m_args.size, m_args.weight, m_args.size + 6}.font());
    const QRect bounds =
        painter.fontMetrics().boundingRect(rect(), int(m_args.alignment), m_args.text);
    // From the bottom left to the top right of the painted text.
    QLinearGradient gradient = savingGradient(QRectF(bounds), m_args.from, m_args.to);
    gradient.setStart(bounds.bottomLeft());
    gradient.setFinalStop(bounds.topRight());
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawText(rect(), int(m_args.alignment), m_args.text);
}

SvProductCardEmpty::SvProductCardEmpty(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new SvPicture(QStringLiteral("empty.svg"), QSize(96, 96), this), 0,
                      Qt::AlignHCenter);
    QLabel *text = svLabel(i18n(QStringLiteral("sv_empty")), 16, 400,
                           QColor::fromRgba(palette::kTextHint), this);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
}

SvBackButton::SvBackButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("sv_back"));
    setAccessibleName(i18n(QStringLiteral("back")));
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
}

void SvBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor face(Qt::white);
    face.setAlphaF(0.4);
    painter.setBrush(face);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(rect());
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = QRectF(rect()).center();
    painter.drawPolyline(
        QPolygonF{{c.x() + 3, c.y() - 6}, {c.x() - 3, c.y()}, {c.x() + 3, c.y() + 6}});
}

void SavingProductGradient::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), savingGradient(QRectF(rect()), {}, {}));
}

SvProductOverview::SvProductOverview(QWidget *child, bool showBack, std::function<void()> back,
                                     QWidget *parent)
    : QWidget(parent), m_child(child)
{
    setAutoFillBackground(true);
    m_child->setParent(this);
    if (showBack) {
        auto *button = new SvBackButton(this);
        connect(button, &QAbstractButton::clicked, this, [back = std::move(back)] {
            if (back)
                back();
        });
        m_back = button;
    }
}

void SvProductOverview::resizeEvent(QResizeEvent *)
{
    m_child->setGeometry(rect());
    if (m_back) {
        m_back->move(8, 28);
        m_back->raise();
    }
}

} // namespace tovra::saving_product
