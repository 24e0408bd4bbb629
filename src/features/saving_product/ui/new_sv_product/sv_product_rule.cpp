/*
 * Shows the registration contract above an acceptance box and a confirm button. Ticking the box
 * flips one flag, which the box reads by reference and the button receives when it is rebuilt.
 * Confirming sends the create event to the bloc, and only while the flag is set. The document
 * loads separately in a coroutine, so its failure affects the pane but not the acceptance.
 */
#include "features/saving_product/ui/new_sv_product/sv_product_rule.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/widget/sv_button.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "features/saving_product/ui/widget/sv_product_app_bar.h"
#include "features/saving_product/ui/widget/sv_product_wrapper.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace tovra::saving_product {

namespace {

/// The acceptance box: rounded, filled with the light brand colour when ticked.
class AcceptBox final : public TapArea
{
public:
    // The box keeps a reference to ticked, not a copy, so the bool must outlive it. A tap only
    // calls onTap; the owner changes the flag and asks for the repaint.
    AcceptBox(const bool &ticked, std::function<void()> onTap)
        : TapArea(std::move(onTap)), m_ticked(ticked)
    {
        setObjectName(QStringLiteral("sv_rule_accept"));
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(rgba(m_ticked ? palette::kSavingSalmon : palette::kTextHint), 1.5));
        painter.setBrush(m_ticked ? QBrush(rgba(palette::kSavingSalmon)) : QBrush(Qt::NoBrush));
        // The inset of 1 turns the 22 x 22 box into a 20 x 20 outline, leaving room for the half
        // of the 1.5 wide pen that falls outside it; without it the edges would be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        if (m_ticked) {
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(QPolygonF{{6, 11.5}, {9.5, 15}, {16, 7.5}});
        }
    }

private:
    const bool &m_ticked;
};

} // namespace

// The bloc and the navigation service are held by reference and must outlive the page. The
// contract may be null: loadDocument() treats that as a failed load.
SvProductRule::SvProductRule(SvProductBloc &bloc, NavigationServiceType &navigation,
                             std::shared_ptr<SavingRegistrationContract> contract, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_navigation(navigation)
    , m_contract(std::move(contract))
    , m_pane(new PdfPane({}))
{
    setObjectName(QStringLiteral("sv_product_rule"));
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *back = new AppBarBackButton(Qt::white);
    connect(back, &QAbstractButton::clicked, this, [this] { m_navigation.pop(); });
    column->addWidget(new SvProductAppBar(back, i18n(QStringLiteral("sv_terms_title"))));
    auto *document = new QWidget();
    document->setObjectName(QStringLiteral("sv_rule_document"));
    document->setStyleSheet(
        QStringLiteral("#sv_rule_document { background: %1; }").arg(palette::css(palette::kWhite)));
    document->setAttribute(Qt::WA_StyledBackground);
    auto *documentColumn = new QVBoxLayout(document);
    documentColumn->setContentsMargins(0, 0, 0, 0);
    documentColumn->addWidget(m_pane);
    column->addWidget(document, 1);

    auto *panel = new QWidget();
    panel->setObjectName(QStringLiteral("sv_rule_panel"));
    panel->setStyleSheet(
        QStringLiteral("#sv_rule_panel { background: %1; border-top: 1px solid %2; }")
            .arg(palette::css(palette::kWhite), palette::css(palette::kDivider)));
    panel->setAttribute(Qt::WA_StyledBackground);
    const int margin = int(SizeConfig::horizontalPadding());
    const int spacing = int(SizeConfig::verticalPadding());
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(margin, spacing / 2, margin, spacing);
    panelColumn->setSpacing(spacing);
    auto *accept = new QHBoxLayout();
    accept->setSpacing(8);
    m_box = new AcceptBox(m_accepted, [this] { toggleAccepted(); });
    accept->addWidget(m_box, 0, Qt::AlignTop);
    accept->addWidget(svLabel(i18n(QStringLiteral("sv_terms_accept")), 14, 400, Qt::black, panel),
                      1);
    panelColumn->addLayout(accept);
    // Keeps the button's place in the panel while renderButton() swaps the button itself. Its
    // layout must exist before the first renderButton() call.
    m_buttonSlot = new QWidget(panel);
    (new QVBoxLayout(m_buttonSlot))->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(m_buttonSlot);
    column->addWidget(panel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SvProductWrapper(content));
    renderButton();
    // Comes last because a QCoro task starts running at once: with a null contract it reaches
    // m_pane before this call returns.
    launch(this, loadDocument());
}

void SvProductRule::toggleAccepted()
{
    m_accepted = !m_accepted;
    // The box sees the new value through its reference but doesn't know that it changed, so it has
    // to be told to repaint.
    m_box->update();
    renderButton();
}

void SvProductRule::confirm()
{
    // Checked here as well as on the button, because this method is public and can be called
    // without a press.
    if (!m_accepted)
        return;
    m_bloc.add(SvProductCreateAccount{});
}

// Replaces the confirm button to match m_accepted. The old one is hidden at once, as deleteLater()
// removes it only when control returns to the event loop and two buttons would otherwise show
// until then.
void SvProductRule::renderButton()
{
    if (m_confirm) {
        m_confirm->hide();
        m_confirm->deleteLater();
    }
    m_confirm = new SvButton(
        i18n(QStringLiteral("sv_confirm")), [this] { confirm(); }, !m_accepted, m_buttonSlot);
    m_confirm->setObjectName(QStringLiteral("sv_rule_confirm"));
    m_buttonSlot->layout()->addWidget(m_confirm);
    m_confirm->show();
}

QCoro::Task<> SvProductRule::loadDocument()
{
    // The page may be closed while the address is awaited. The QPointer then turns null, and it is
    // checked before each use of a member after the wait.
    QPointer<SvProductRule> self(this);
    // Sent as UTC with milliseconds: a time of 10:00 at UTC+7 has the time part 03:00:00.000Z.
    const QString date = datetime_helper::getVNTimeNow().toUTC().toString(Qt::ISODateWithMs);
    QString address;
    try {
        // Thrown inside the try block so that a null contract takes the same path as a failed
        // request.
        if (!m_contract)
            throw std::logic_error("no registration contract");
        auto asking = m_contract->url(date);
        address = co_await std::move(asking);
    } catch (...) {
        // Nothing is shown: the acceptance and "Xác nhận" work without the document.
        if (self)
            self->m_pane->showFailure();
        co_return;
    }
    if (self)
        self->m_pane->download(address);
}

} // namespace tovra::saving_product
