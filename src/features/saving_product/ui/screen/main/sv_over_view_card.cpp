/*
 * Shows the flexible plan's figures and its on/off switch, both drawn from an SvProductState
 * handed in through render(). A click changes nothing on screen by itself: the switch and the eye
 * button send their request to the shared bloc, and the look follows when a later render() brings
 * the new state. The card's render() passes the same state on to the switch, so the two stay in
 * step. The coloured band and the panel behind the content are painted by hand around the geometry
 * that resizeEvent() sets.
 */
#include "features/saving_product/ui/screen/main/sv_over_view_card.h"

#include "core/i18n.h"
#include "features/saving_product/domain/saving_helper.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// The caller has already built the value, so hiding swaps only the text shown and leaves the
// figure itself untouched.
QString masked(bool hidden, const QString &value)
{
    return hidden ? i18n(QStringLiteral("Hidden format")) : value;
}

} // namespace

SvSwitch::SvSwitch(SvProductBloc &bloc, QWidget *parent) : QAbstractButton(parent), m_bloc(bloc)
{
    // The track radius and knob offsets in paintEvent() are worked out for this 36 by 22 size, so
    // change them together.
    setFixedSize(36, 22);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("sv_switch"));
    // The button is not checkable, so Qt keeps no on/off state of its own that could disagree with
    // the account's status.
    connect(this, &QAbstractButton::clicked, this, [this] { toggle(); });
}

void SvSwitch::render(const SvProductState &state)
{
    // A missing profile counts as off, and so does every status other than Activate.
    m_on = state.profile && state.profile->status == SvProductStatus::Activate;
    // The time window is read once per render, so the dimming is only as fresh as the last
    // render(); toggle() therefore asks the bloc again.
    m_live = m_bloc.timeValid();
    update();
}

void SvSwitch::toggle()
{
    if (!m_bloc.timeValid())
        return;
    // The decision uses the bloc's current state and not m_on, which dates from the last render.
    // Without a profile the request carries an empty id and asks for Activate.
    const std::optional<SvProductProfile> &profile = m_bloc.state().profile;
    const bool on = profile && profile->status == SvProductStatus::Activate;
    m_bloc.add(
        SvProductActionAccount{profile ? profile->id : QString(),
                               on ? SvProductStatus::Deactivate : SvProductStatus::Activate});
}

void SvSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to everything painted after it, so track and knob fade together.
    painter.setOpacity(m_live ? 1.0 : 0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? QColor(Qt::white) : rgba(palette::kDivider));
    // A radius of 11 is half the height of 22, which makes the ends full half circles.
    painter.drawRoundedRect(QRectF(rect()), 11, 11);
    // The knob is 18 wide and keeps a 2 pixel gap to the track. On, it starts at 36 - 20 = 16 and
    // ends at 34; off, it starts at 2. Vertically it runs from 2 to 20 of 22.
    const QRectF knob(m_on ? width() - 20 : 2, 2, 18, 18);
    if (m_on) {
        QLinearGradient fill(knob.topLeft(), knob.bottomRight());
        fill.setColorAt(0, rgba(palette::kSavingSalmon));
        fill.setColorAt(1, rgba(palette::kSavingOrange));
        painter.setBrush(fill);
    } else {
        painter.setBrush(rgba(palette::kSavingKnobOff));
    }
    painter.drawEllipse(knob);
}

namespace {

// Shows "-" until the first render() fills it. Wrapping is off so that an amount stays on one
// line.
QLabel *figure(QWidget *parent, int size, const QString &name)
{
    QLabel *label = svLabel(QStringLiteral("-"), size, 700, rgba(palette::kSavingOrange), parent);
    label->setObjectName(name);
    label->setWordWrap(false);
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *label = svLabel(text, 12, 400, rgba(palette::kTextHint), parent);
    label->setWordWrap(false);
    return label;
}

} // namespace

SvOverViewCard::SvOverViewCard(SvProductBloc &bloc, std::function<void()> showTutorial,
                               QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_card(new QWidget(this)), m_switch(new SvSwitch(bloc))
{
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto *title = new QHBoxLayout();
    title->addWidget(
        svLabel(i18n(QStringLiteral("sv_title")), 16, 700, rgba(palette::kSavingBrown), m_card));
    title->addStretch();
    title->addWidget(m_switch);
    // The switch was created without a parent; adding this row to the card's column makes it a
    // child of m_card.
    column->addLayout(title);
    QLabel *rule = svLabel(i18n(QStringLiteral("sv_flexi_rule")), 12, 400,
                           rgba(palette::kSavingBrown), m_card);
    rule->setObjectName(QStringLiteral("sv_rule"));
    column->addWidget(rule);

    auto *box = new QWidget();
    // Two columns by four rows: captions sit in rows 0 and 2, and each figure goes directly below
    // its caption in rows 1 and 3.
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    auto *totalRow = new QHBoxLayout();
    totalRow->setSpacing(4);
    totalRow->addWidget(caption(i18n(QStringLiteral("sv_total_interest")), box));
    m_eye = new QPushButton(box);
    m_eye->setObjectName(QStringLiteral("sv_eye"));
    m_eye->setFlat(true);
    m_eye->setFixedSize(20, 16);
    m_eye->setIconSize(QSize(16, 16));
    m_eye->setStyleSheet(QStringLiteral("border: none;"));
    m_eye->setCursor(Qt::PointingHandCursor);
    // Sends the opposite of the flag last rendered. m_hidden itself is set only in render(), so
    // the icon and the figures change together.
    connect(m_eye, &QAbstractButton::clicked, this, [this] { m_bloc.update(!m_hidden); });
    totalRow->addWidget(m_eye);
    totalRow->addStretch();
    grid->addLayout(totalRow, 0, 0);
    m_totalInterest = figure(box, 20, QStringLiteral("sv_total_interest"));
    grid->addWidget(m_totalInterest, 1, 0);
    auto *todayRow = new QHBoxLayout();
    todayRow->setSpacing(4);
    todayRow->addWidget(caption(i18n(QStringLiteral("sv_interest_today")), box));
    auto *info = new InfoButton(
        [showTutorial = std::move(showTutorial)] {
            // Calling an empty std::function throws, so a card built without a tutorial callback
            // just ignores the tap.
            if (showTutorial)
                showTutorial();
        },
        rgba(palette::kTextHint), 14, QMargins(2, 2, 2, 2), box);
    info->setObjectName(QStringLiteral("sv_info"));
    todayRow->addWidget(info);
    todayRow->addStretch();
    grid->addLayout(todayRow, 2, 0);
    m_todayInterest = figure(box, 16, QStringLiteral("sv_today_interest"));
    grid->addWidget(m_todayInterest, 3, 0);
    grid->addWidget(caption(i18n(QStringLiteral("sv_expected_interest")), box), 0, 1);
    m_expected = figure(box, 20, QStringLiteral("sv_expected_interest"));
    grid->addWidget(m_expected, 1, 1);
    grid->addWidget(caption(i18n(QStringLiteral("sv_principal")), box), 2, 1);
    m_principal = figure(box, 16, QStringLiteral("sv_principal"));
    grid->addWidget(m_principal, 3, 1);
    column->addWidget(new ShadowDefaultCard(
        {.child = box, .cornerRadius = 12, .borderColor = rgba(palette::kDivider)}, m_card));
}

void SvOverViewCard::render(const SvProductState &state)
{
    // Stored first because the icon, the tooltip and the four figures below depend on it, as does
    // the next click on the eye.
    m_hidden = state.isHiddenBalance;
    m_switch->render(state);
    m_eye->setIcon(
        QIcon(assetsDir() + (m_hidden ? QStringLiteral("/icons/saving/ic_eye_off_dark.svg")
                                      : QStringLiteral("/icons/saving/ic_eye_dark.svg"))));
    m_eye->setToolTip(m_hidden ? QStringLiteral("hidden") : QStringLiteral("shown"));
    // An unknown balance counts as 0 for the expected interest only. The principal tests the
    // optional itself and shows "-đ", so a balance not yet known looks different from a real zero.
    const qint64 cash = state.walletCash.value_or(0);
    m_totalInterest->setText(masked(
        m_hidden, state.profile ? state.profile->interestAmountToString() : QStringLiteral("-")));
    m_todayInterest->setText(
        masked(m_hidden, state.profile ? state.profile->interestToday() : QStringLiteral("-")));
    m_expected->setText(masked(
        m_hidden,
        text_helper::formatDong(SavingHelper::instance().calcFlexiCashInterestRate(1, cash))));
    m_principal->setText(masked(m_hidden, state.walletCash
                                              ? text_helper::formatDong(*state.walletCash)
                                              : QStringLiteral("-đ")));
}

void SvOverViewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The band keeps a 198 to 375 ratio to the width in whole pixels: 375 wide gives 198, 360 wide
    // gives 190. resizeEvent() places the card with the same formula, so both must change
    // together.
    const int band = width() * 198 / 375;
    // The header band: the savings gradient under the card.
    QLinearGradient fill(0, 0, width(), band);
    fill.setColorAt(0, rgba(palette::kSavingSalmon));
    fill.setColorAt(1, rgba(palette::kSavingOrange));
    painter.fillRect(QRect(0, 0, width(), band), fill);
    // m_card is a child and is painted after this widget, so filling its rectangle here puts the
    // panel behind the labels.
    QPainterPath card;
    card.addRoundedRect(QRectF(m_card->geometry()), 12, 12);
    painter.fillPath(card, rgba(palette::kSavingBlush));
}

void SvOverViewCard::resizeEvent(QResizeEvent *)
{
    const int band = width() * 198 / 375;
    // The card is as tall as its content needs, but at least width / 1.65 + 10. At a width of 375
    // that floor is 227 + 10 = 237.
    const int cardHeight = std::max(m_card->sizeHint().height(), int(width() / 1.65) + 10);
    // The card starts two thirds down the band, so it overlaps the gradient. At a width of 375 it
    // sits at y = 132 and is 343 wide.
    m_card->setGeometry(16, band * 2 / 3, width() - 32, cardHeight);
    // m_card is in no layout, so the page learns the space it needs only from this minimum, for
    // example 132 + 237 = 369. The value does not depend on this widget's own height, so a resize
    // it triggers arrives at the same number and settles.
    setMinimumHeight(band * 2 / 3 + cardHeight);
}

} // namespace tovra::saving_product
