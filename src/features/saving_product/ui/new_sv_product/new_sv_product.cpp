/*
 * Builds the savings introduction page: a scrolling column of gradient header, slogan and plan
 * comparison, with a bar pinned over its top. The selected tab, the optional parameter and the
 * bloc's state decide which activate buttons exist, and renderButtons() rebuilds them from these
 * three. The bar title's visibility callback goes to the bloc as an event, and a change of
 * showAppBar in the bloc's state fades the floating button in or out. Both buttons end in
 * onActivate(), which leaves the page, opens the rule page or shows a failure dialog.
 */
#include "features/saving_product/ui/new_sv_product/new_sv_product.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/saving_product/domain/sv_product_tracking.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/new_sv_product/bank_compare_view.h"
#include "features/saving_product/ui/widget/sv_app_bar_title.h"
#include "features/saving_product/ui/widget/sv_button.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "features/saving_product/ui/widget/sv_dialogs.h"
#include "features/saving_product/ui/widget/sv_picture.h"
#include "features/saving_product/ui/widget/sv_product_overview.h"
#include "features/saving_product/ui/widget/sv_product_wrapper.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::saving_product {

namespace {

constexpr int kToolbar = 56;

/// The expanded header: the gradient, the picture at its top and the product card.
class IntroHeader final : public QWidget
{
public:
    explicit IntroHeader(int height, QWidget *parent = nullptr)
        : QWidget(parent), m_picture(assetsDir() + QStringLiteral("/sv_product/bg.svg"))
    {
        // The page gives IntroBar this same height, so the bar can work out from the scroll
        // position when the header has collapsed.
        setFixedHeight(height);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QLinearGradient gradient = savingGradient(QRectF(rect()));
        painter.fillRect(rect(), gradient);
        // The picture keeps its proportions across the width, from the top.
        const QSizeF size = m_picture.defaultSize();
        // Guards the division below: without a usable default size only the gradient is drawn. A
        // 400 x 200 picture in a header 390 wide is drawn 390 x 195.
        if (size.width() > 0)
            m_picture.render(&painter,
                             QRectF(0, 0, width(), width() * size.height() / size.width()));
    }

private:
    QSvgRenderer m_picture;
};

/// The pinned bar over the header: the back arrow always; the gradient and the title once the
/// header has scrolled up to the bar's height.
class IntroBar final : public TovraAppBar, public SvCollapsingBarSettings
{
public:
    IntroBar(QScrollArea *scroll, int expandedHeight, std::function<void()> onBack,
             std::function<void(bool)> onTitleVisibility)
        : TovraAppBar({.onBack = std::move(onBack),
                       .titleWidget = new SvAppBarTitle(i18n(QStringLiteral("sv_product_title")),
                                                        std::move(onTitleVisibility)),
                       .inverted = true},
                      scroll)
        , m_scroll(scroll)
        , m_expandedHeight(expandedHeight)
    {
        setObjectName(QStringLiteral("new_sv_bar"));
        titleWidget()->setStyleSheet(TextStyle{18, 700, 24, Qt::white}.styleSheet());
        // paintEvent() depends on the scroll position, so each move of the scroll bar must ask for
        // a repaint; the bar itself doesn't move and would otherwise keep its old look.
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
        // No layout places the bar, so it follows the scroll area's size through eventFilter().
        scroll->installEventFilter(this);
    }

    // Height of the header still visible, never below the toolbar. With an expanded height of 286,
    // a scroll of 100 gives 186, a scroll of 230 gives exactly 56, and a scroll of 300 would give
    // -14 but is held at 56.
    [[nodiscard]] double currentExtent() const override
    {
        return std::max(minExtent(),
                        double(m_expandedHeight - m_scroll->verticalScrollBar()->value()));
    }
    [[nodiscard]] double minExtent() const override { return kToolbar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_scroll && event->type() == QEvent::Resize) {
            setGeometry(0, 0, m_scroll->width(), kToolbar);
            // Keeps the bar above its sibling widgets in the scroll area, which would otherwise be
            // able to cover it.
            raise();
        }
        return TovraAppBar::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        // True once the extent has reached its lower limit. Until then the bar paints no
        // background of its own here, and the header's gradient shows behind the arrow.
        if (currentExtent() <= minExtent()) {
            QPainter painter(this);
            const QLinearGradient gradient = savingGradient(QRectF(rect()));
            painter.fillRect(rect(), gradient);
        }
        TovraAppBar::paintEvent(event);
    }

private:
    QScrollArea *m_scroll;
    int m_expandedHeight;
};

// Returns a card without a parent; the layout it is added to takes it over. Its height follows the
// screen width: 390 gives int(390 / 3.78) = 103.
QWidget *productCard()
{
    auto *content = new QWidget();
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new SvPicture(QStringLiteral("pig.svg"), QSize(56, 56), content));
    row->addWidget(svLabel(i18n(QStringLiteral("sv_product_name")), 20, 700, Qt::black, content),
                   1);
    return new ShadowDefaultCard({.child = content,
                                  .padding = QMargins(16, 8, 16, 8),
                                  .height = int(SizeConfig::screenWidth() / 3.78),
                                  .cornerRadius = 12,
                                  .shadows = sv_product_wrapper::savingProductDefaultCard()});
}

} // namespace

// The bloc and the navigation service are kept as references, so both must outlive the page. The
// starting tab is read from m_param, because param has already been moved from by then; without a
// parameter it is 0. A screen width of 390 gives an expanded height of int(390 / 1.36) = 286.
NewSvProduct::NewSvProduct(std::optional<NewSvProductParam> param, SvProductBloc &bloc,
                           NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_param(std::move(param))
    , m_bloc(bloc)
    , m_navigation(navigation)
    , m_selectedIndex(m_param ? m_param->initialTab : 0)
    , m_scroll(new ScrollPage({}))
    , m_expandedHeight(int(SizeConfig::screenWidth() / 1.36))
{
    setObjectName(QStringLiteral("new_sv_product"));
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new IntroHeader(m_expandedHeight);
    auto *headerColumn = new QVBoxLayout(header);
    const int margin = int(SizeConfig::horizontalPadding());
    // The top margin equals the bar's height, so the card can't lie under the pinned bar while the
    // header is expanded.
    headerColumn->setContentsMargins(margin, kToolbar, margin, 8);
    headerColumn->addStretch();
    headerColumn->addWidget(productCard());
    // A fixed place for the header's activate button, which renderButtons() deletes and creates
    // again. The slot stays in the layout, so a new button always lands below the card.
    m_headerSlot = new QWidget(header);
    auto *slot = new QVBoxLayout(m_headerSlot);
    slot->setContentsMargins(0, 8, 0, 0);
    headerColumn->addWidget(m_headerSlot);
    column->addWidget(header);

    auto *body = new QWidget();
    body->setObjectName(QStringLiteral("new_sv_body"));
    // The id selector limits the background to this widget; a bare rule would also reach the
    // labels inside it.
    body->setStyleSheet(
        QStringLiteral("#new_sv_body { background: %1; }").arg(palette::css(palette::kSavingPage)));
    body->setAttribute(Qt::WA_StyledBackground);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(margin, 16, margin, 0);
    bodyColumn->setSpacing(int(SizeConfig::verticalPadding()));
    bodyColumn->addWidget(
        svLabel(i18n(QStringLiteral("sv_intro_slogan")), 16, 700, Qt::black, body));
    for (const QString &point :
         {i18n(QStringLiteral("sv_intro_point_1")), i18n(QStringLiteral("sv_intro_point_2")),
          i18n(QStringLiteral("sv_intro_point_3"))})
        bodyColumn->addWidget(svLabel(QStringLiteral("✓ ") + point, 14, 400, Qt::black, body));
    // The tab is stored before the rebuild because renderButtons() reads m_selectedIndex to choose
    // the buttons.
    m_compare = new BankCompareView(m_selectedIndex, [this](int tab) {
        m_selectedIndex = tab;
        renderButtons();
    });
    bodyColumn->addWidget(m_compare);
    // Room for the floating button, 48 high and 16 above the bottom edge as set in resizeEvent(),
    // so the end of the comparison can scroll clear of it.
    bodyColumn->addSpacing(int(SizeConfig::verticalPadding()) + 48 + 16);
    column->addWidget(body);
    static_cast<ScrollPage *>(m_scroll)->setContent(content);

    auto *frame = new QWidget();
    auto *frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    frameColumn->addWidget(m_scroll);
    auto *overview = new SvProductOverview(frame, false, {});
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(overview);

    m_bar = new IntroBar(
        m_scroll, m_expandedHeight, [this] { m_navigation.pop(); },
        [this](bool visible) { m_bloc.add(SvProductChangeAppBarEvent{visible}); });
    // Passing this as the context ends the connection with the page, so a later change of the bloc
    // can't call into a destroyed widget.
    connect(&m_bloc, &SvProductBloc::stateChanged, this, [this] {
        const SvProductState &state = m_bloc.state();
        // Runs before the fade check on purpose: a rebuild also records showAppBar and creates the
        // button at its final opacity, so the check below then finds nothing to animate.
        if (state.totalAccountActive != m_shownActive)
            renderButtons();
        if (m_floatingOpacity && state.showAppBar != m_shownAppBar) {
            // The effect is the animation's parent, so deleting the button in mid-fade removes
            // both. No start value is set, so the fade begins at the current opacity.
            auto *fade = new QPropertyAnimation(m_floatingOpacity, "opacity", m_floatingOpacity);
            fade->setDuration(300);
            fade->setEasingCurve(QEasingCurve::OutCubic);
            fade->setEndValue(state.showAppBar ? 1.0 : 0.0);
            fade->start(QAbstractAnimation::DeleteWhenStopped);
            // A button faded out takes no click; the one fading in does at once.
            m_floating->setAttribute(Qt::WA_TransparentForMouseEvents, !state.showAppBar);
        }
        m_shownAppBar = state.showAppBar;
    });
    m_bloc.add(LoadTotalAccount{});
    renderButtons();
}

NewSvProduct::~NewSvProduct()
{
    // Sent from the destructor body, while the members still exist, in case the event changes the
    // state at once and runs the handler. The bloc must therefore still be alive when the page
    // goes.
    m_bloc.add(UpdateShowAppBar{});
}

void NewSvProduct::resizeEvent(QResizeEvent *)
{
    // Places the floating button by hand, as it belongs to no layout. For a page 390 x 800 and a
    // margin of 16 it sits at (16, 736) and is 358 wide. The event isn't read, so renderButtons()
    // can pass null.
    if (m_floating) {
        const int margin = int(SizeConfig::horizontalPadding());
        m_floating->setGeometry(margin, height() - 48 - 16, width() - 2 * margin, 48);
        m_floating->raise();
    }
}

// Recreates both buttons from the current tab, parameter and state, and records what was shown so
// that the state handler can tell a real change from a repeated one.
void NewSvProduct::renderButtons()
{
    const bool active = m_bloc.state().totalAccountActive;
    m_shownActive = active;
    m_shownAppBar = m_bloc.state().showAppBar;
    delete m_headerButton;
    m_headerButton = nullptr;
    const bool flexiActive = m_param && m_param->isFlexiActive;
    // Without a parameter neither test blocks the button. With hideButton both buttons are absent;
    // with isFlexiActive the header button is missing on tab 1 only, while tab 0 keeps both.
    if (!hideButton() && !(flexiActive && m_selectedIndex == 1)) {
        auto *button = new SvButton(
            i18n(QStringLiteral("sv_activate")), [this] { onActivate(); }, !active, m_headerSlot);
        button->setObjectName(QStringLiteral("new_sv_activate"));
        m_headerSlot->layout()->addWidget(button);
        m_headerButton = button;
    }
    const bool floating = m_selectedIndex == 0 && !hideButton();
    delete m_floating;
    m_floating = nullptr;
    // The effect belongs to the button just deleted, so its pointer must be cleared too, or the
    // state handler would animate a dead object.
    m_floatingOpacity = nullptr;
    if (floating) {
        auto *button = new SvButton(
            i18n(QStringLiteral("sv_activate")), [this] { onActivate(); }, !active, this);
        button->setObjectName(QStringLiteral("new_sv_floating"));
        m_floatingOpacity = new QGraphicsOpacityEffect(button);
        m_floatingOpacity->setOpacity(m_bloc.state().showAppBar ? 1.0 : 0.0);
        button->setGraphicsEffect(m_floatingOpacity);
        // Transparency alone doesn't stop clicks, so an invisible button must also let the mouse
        // through to the page below.
        button->setAttribute(Qt::WA_TransparentForMouseEvents, !m_bloc.state().showAppBar);
        // A child created after its parent is on screen stays hidden until shown, and no layout
        // does it here.
        button->show();
        m_floating = button;
        resizeEvent(nullptr);
    }
}

void NewSvProduct::onActivate()
{
    SvProductTracking::trackingKeySvpCreateAction();
    if (m_selectedIndex == 0 && m_param && m_param->isFlexiActive) {
        // Copied before the pop, since the pop may destroy this page and m_param with it. Nothing
        // after the pop touches a member.
        const std::function<void()> next = m_param->onContinue;
        m_navigation.pop();
        if (next)
            next();
        return;
    }
    // Reached on tab 1, or on tab 0 without an active flexi plan. An active total account leads to
    // the rule page; otherwise the failure dialog below is shown.
    if (m_bloc.state().totalAccountActive) {
        m_bloc.navigator().toRule();
        return;
    }
    launch(nullptr, m_navigation.showDialogPage(new SvCreateFailure()));
}

} // namespace tovra::saving_product
