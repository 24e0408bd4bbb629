#include "widgets/controls/tovra_app_bar.h"

#include "core/i18n.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tovra {

namespace {

constexpr int kLeadingWidth = 48;
constexpr int kEdgeMargin = 4;

} // namespace

AppBarBackButton::AppBarBackButton(QColor color, QWidget *parent)
    : QAbstractButton(parent), m_color(std::move(color))
{
    setObjectName(QStringLiteral("appBarBack"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(i18n(QStringLiteral("back")));
    setFixedSize(sizeHint());
}

QSize AppBarBackButton::sizeHint() const
{
    return {kLeadingWidth, kLeadingWidth};
}

void AppBarBackButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void AppBarBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    if (hasFocus()) {
        QColor ring = m_color;
        ring.setAlphaF(isDown() ? 0.2f : 0.12f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        painter.drawEllipse(c, 18, 18);
    }
    // A 22 px arrow pointing left.
    painter.setPen(QPen(m_color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-1, -7.5));
    arrow.lineTo(c + QPointF(-8.5, 0));
    arrow.lineTo(c + QPointF(-1, 7.5));
    arrow.moveTo(c + QPointF(-8.5, 0));
    arrow.lineTo(c + QPointF(8.5, 0));
    painter.drawPath(arrow);
}

TovraAppBar::TovraAppBar(Args args, QWidget *parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(kHeight);
    const ThemeData &theme = ThemeModel::current();
    TextStyle style = m_args.titleStyle.value_or(theme.appBar.titleStyle);
    if (m_args.inverted && !m_args.titleStyle)
        style = TextStyle{18, 600, 24, theme.scaffoldBackgroundColor};

    if (m_args.onBack) {
        m_back = new AppBarBackButton(foregroundColor(), this);
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            if (m_args.onBack)
                m_args.onBack();
        });
    }
    m_title = new QLabel(m_args.title, this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(style.font());
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, style.color);
    m_title->setPalette(palette);
    m_title->setMinimumHeight(style.lineHeight);

    m_actions = new QWidget(this);
    m_actionRow = new QHBoxLayout(m_actions);
    m_actionRow->setContentsMargins(0, 0, 0, 0);
    m_actionRow->setSpacing(0);
    m_actions->hide();
    placeTitle();
}

QString TovraAppBar::title() const
{
    return m_title->text();
}

void TovraAppBar::setTitle(const QString &title)
{
    m_title->setText(title);
    placeTitle();
}

void TovraAppBar::setBackVisible(bool visible)
{
    if (m_back)
        m_back->setVisible(visible);
}

QColor TovraAppBar::foregroundColor() const
{
    const ThemeData &theme = ThemeModel::current();
    return m_args.inverted ? theme.scaffoldBackgroundColor : theme.appBar.iconColor;
}

void TovraAppBar::addAction(QWidget *action)
{
    action->setParent(m_actions);
    m_actionRow->addWidget(action);
    m_actions->show();
    placeTitle();
}

void TovraAppBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTitle();
}

void TovraAppBar::placeTitle()
{
    const int h = height();
    if (m_back)
        m_back->move(kEdgeMargin, (h - m_back->height()) / 2);
    const QSize actionsSize = m_actions->isHidden() ? QSize() : m_actions->sizeHint();
    m_actions->setGeometry(width() - kEdgeMargin - actionsSize.width(),
                           (h - actionsSize.height()) / 2, actionsSize.width(),
                           actionsSize.height());
    // The title stays centred on the bar whatever sits at either side.
    const int leading = m_back ? kEdgeMargin + m_back->width() : 0;
    const int trailing = actionsSize.isValid() ? kEdgeMargin + actionsSize.width() : 0;
    const int side = std::max({leading, trailing, kLeadingWidth / 2});
    m_title->setGeometry(side, 0, std::max(0, width() - 2 * side), h);
}

void TovraAppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_args.backgroundColor)
        painter.fillRect(rect(), *m_args.backgroundColor);
    if (m_args.divider)
        painter.fillRect(QRect(0, height() - 1, width(), 1), ThemeModel::current().dividerColor);
}

} // namespace tovra
