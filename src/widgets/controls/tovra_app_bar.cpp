/*
 * Builds the top bar of a page and positions its children by hand. The constructor creates the
 * optional leading button, the title view and a hidden container for actions; from then on a
 * resize, a new title, an added action or a layout request from the container leads to
 * placeTitle(), which computes the geometry of all three. Only the actions among themselves are
 * arranged by a Qt layout. Colours and text style are read from the theme at construction, while
 * the divider colour is read on each paint.
 */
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
// Between the leading button and a title that is not centred, and from such a title to the edge.
constexpr int kTitleGap = 8;
constexpr int kTitleEndMargin = 16;

} // namespace

AppBarBackButton::AppBarBackButton(QColor color, QWidget *parent, Kind kind)
    : QAbstractButton(parent), m_kind(kind), m_color(std::move(color))
{
    setObjectName(kind == Kind::back ? QStringLiteral("appBarBack")
                                     : QStringLiteral("appBarClose"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(
        i18n(kind == Kind::back ? QStringLiteral("back") : QStringLiteral("app_bar_close")));
    setFixedSize(sizeHint());
}

void AppBarBackButton::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize AppBarBackButton::sizeHint() const
{
    return {kLeadingWidth, kLeadingWidth};
}

void AppBarBackButton::keyPressEvent(QKeyEvent *event)
{
    // Return and keypad Enter click at once and stop here; other keys, Space among them, keep the
    // base class handling.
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
    // The disc shows only with keyboard focus and darkens from 12% to 20% opacity while pressed;
    // its radius of 18 fits the 48 px button.
    if (hasFocus()) {
        QColor ring = m_color;
        ring.setAlphaF(isDown() ? 0.2f : 0.12f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        painter.drawEllipse(c, 18, 18);
    }
    painter.setPen(QPen(m_color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the brush of the focus disc would also fill the arrow head.
    painter.setBrush(Qt::NoBrush);
    QPainterPath glyph;
    if (m_kind == Kind::back) {
        // A 22 px arrow pointing left.
        glyph.moveTo(c + QPointF(-1, -7.5));
        glyph.lineTo(c + QPointF(-8.5, 0));
        glyph.lineTo(c + QPointF(-1, 7.5));
        glyph.moveTo(c + QPointF(-8.5, 0));
        glyph.lineTo(c + QPointF(8.5, 0));
    } else {
        // A cross as wide as the arrow's head is tall.
        glyph.moveTo(c + QPointF(-7, -7));
        glyph.lineTo(c + QPointF(7, 7));
        // A second moveTo starts a new stroke, so the two bars of the cross are not joined by a
        // line.
        glyph.moveTo(c + QPointF(7, -7));
        glyph.lineTo(c + QPointF(-7, 7));
    }
    painter.drawPath(glyph);
}

TovraAppBar::TovraAppBar(Args args, QWidget *parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(kHeight);
    const ThemeData &theme = ThemeModel::current();
    // An explicit style wins even on an inverted bar; the inverted default applies only when none
    // was given.
    TextStyle style = m_args.titleStyle.value_or(theme.appBar.titleStyle);
    if (m_args.inverted && !m_args.titleStyle)
        style = TextStyle{18, 600, 24, theme.scaffoldBackgroundColor};

    if (m_args.onBack) {
        m_back = new AppBarBackButton(foregroundColor(), this, m_args.leading);
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            if (m_args.onBack)
                m_args.onBack();
        });
    }
    if (m_args.titleWidget) {
        m_titleView = m_args.titleWidget;
        m_titleView->setParent(this);
    } else {
        m_title = new QLabel(m_args.title, this);
        m_title->setObjectName(QStringLiteral("appBarTitle"));
        m_title->setAlignment(m_args.centerTitle ? Qt::AlignCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
        m_title->setFont(style.font());
        QPalette palette = m_title->palette();
        palette.setColor(QPalette::WindowText, style.color);
        m_title->setPalette(palette);
        m_title->setMinimumHeight(style.lineHeight);
        m_titleView = m_title;
    }

    m_actions = new QWidget(this);
    m_actionRow = new QHBoxLayout(m_actions);
    m_actionRow->setContentsMargins(0, 0, 0, 0);
    m_actionRow->setSpacing(0);
    m_actions->hide();
    // An action shown, hidden or retitled changes the room the title has.
    m_actions->installEventFilter(this);
    // Needs m_titleView and m_actions, so it comes after both exist.
    placeTitle();
}

QString TovraAppBar::title() const
{
    return m_title ? m_title->text() : QString();
}

// Does nothing when a title widget was given, since there is no label then.
void TovraAppBar::setTitle(const QString &title)
{
    if (!m_title)
        return;
    m_title->setText(title);
    placeTitle();
}

// Changes visibility only: placeTitle() counts the button's width even while it is hidden, so the
// title does not move.
void TovraAppBar::setBackVisible(bool visible)
{
    if (m_back)
        m_back->setVisible(visible);
}

// The explicit colour comes first, then the scaffold background for an inverted bar, then the
// theme's icon colour.
QColor TovraAppBar::foregroundColor() const
{
    if (m_args.foregroundColor)
        return *m_args.foregroundColor;
    const ThemeData &theme = ThemeModel::current();
    return m_args.inverted ? theme.scaffoldBackgroundColor : theme.appBar.iconColor;
}

// The stored colour is what foregroundColor() returns from now on, but only the back button is
// recoloured here; actions already added keep their look.
void TovraAppBar::setForegroundColor(const QColor &color)
{
    m_args.foregroundColor = color;
    if (m_back)
        m_back->setColor(color);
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

bool TovraAppBar::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base result is returned, so the container still handles its
    // own layout.
    if (watched == m_actions && event->type() == QEvent::LayoutRequest)
        placeTitle();
    return QWidget::eventFilter(watched, event);
}

void TovraAppBar::placeTitle()
{
    const int h = height();
    if (m_back)
        m_back->move(kEdgeMargin, (h - m_back->height()) / 2);
    // isHidden() reports an explicit hide, so actions are measured correctly even before the bar
    // itself is on screen. The invalid QSize() stands for no actions and makes the trailing width
    // 0.
    const QSize actionsSize = m_actions->isHidden() ? QSize() : m_actions->sizeHint();
    m_actions->setGeometry(width() - kEdgeMargin - actionsSize.width(),
                           (h - actionsSize.height()) / 2, actionsSize.width(),
                           actionsSize.height());
    const int leading = m_back ? kEdgeMargin + m_back->width() : 0;
    const int trailing = actionsSize.isValid() ? kEdgeMargin + actionsSize.width() : 0;
    QRect slot;
    if (m_args.centerTitle) {
        // The title stays centred on the bar whatever sits at either side.
        const int side = std::max({leading, trailing, kLeadingWidth / 2});
        // Both sides give up the wider of the two widths. On a 360 px bar with a back button and
        // no actions, side is 4 + 48 = 52 and the title gets 256 px; the max with 0 keeps a narrow
        // bar from producing a negative width.
        slot = QRect(side, 0, std::max(0, width() - 2 * side), h);
    } else {
        const int left = leading > 0 ? leading + kTitleGap : kTitleEndMargin;
        const int right = trailing > 0 ? trailing : kTitleEndMargin;
        // The same 360 px bar with an uncentred title starts it at 52 + 8 = 60 and ends it 16 px
        // before the edge, leaving 284 px.
        slot = QRect(left, 0, std::max(0, width() - left - right), h);
    }
    // A widget lower than the bar sits in its middle.
    const int titleHeight = std::min(h, m_titleView->maximumHeight());
    // setTop() moves only the upper edge and so changes the height; setHeight() must follow. A
    // widget limited to 40 px gets top 8 in the 56 px bar.
    slot.setTop((h - titleHeight) / 2);
    slot.setHeight(titleHeight);
    m_titleView->setGeometry(slot);
}

void TovraAppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_args.backgroundColor)
        painter.fillRect(rect(), *m_args.backgroundColor);
    // Painted after the background, on the bar's own last pixel row, so it adds no height.
    if (m_args.divider)
        painter.fillRect(QRect(0, height() - 1, width(), 1), ThemeModel::current().dividerColor);
}

} // namespace tovra
