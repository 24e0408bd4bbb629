/*
 * Draws the bar under the post editor and turns taps into events for the bloc; it changes no post
 * data itself. Answers come back two ways: a state change may rebuild the row or the attachment
 * area, while composer and document notifications only recolour the style items. The area's height
 * has one entry point, showSubToolbar, reached from the keyboard height and from the first item.
 * The bloc is held by reference and has to outlive the toolbar.
 */
#include "features/community/editor/ui/create_post/cm_create_post_toolbar.h"

#include "core/i18n.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/core/mutable_document.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/editor/ui/create_post/cm_create_post_bloc.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/theme_model.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::community {

namespace {

namespace editor_colors = palette::community_create_post;

constexpr int kRowHeight = 45;

/// A card with the icon and the label of one further attachment kind.
TapArea *subToolbarButton(const QString &icon, const QString &label, std::function<void()> onTap,
                          QWidget *parent)
{
    auto *button = new TapArea(std::move(onTap), parent);
    button->setObjectName(QStringLiteral("CmSubToolbarButton"));
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    // A plain widget subclass paints its style sheet background and border only with this
    // attribute set.
    button->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border off the children. The shadow is written with its alpha, the
    // border colour without.
    button->setStyleSheet(QStringLiteral("#CmSubToolbarButton { background: white; border: 1px "
                                         "solid %1; border-radius: 8px; border-bottom: 2px solid "
                                         "%2; }")
                              .arg(QColor(editor_colors::kSubButtonBorder).name(),
                                   QColor(editor_colors::kSubButtonShadow).name(QColor::HexArgb)));
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(8, 0, 8, 0);
    line->setSpacing(4);
    line->addStretch();
    auto *picture = new CmToolbarOption(icon, {}, button);
    // Replaces the 45 x 45 size set by the option's constructor, so the icon is painted 20 high
    // instead of 24.
    picture->setFixedSize(20, 20);
    picture->setTint(QColor(editor_colors::kActive));
    // The picture is a tap area of its own and would take the press; letting mouse events through
    // leaves them to the card.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture);
    auto *text = new QLabel(label, button);
    text->setStyleSheet(TextStyle{14, 600, 20, QColor(editor_colors::kName)}.styleSheet() +
                        QStringLiteral("background: transparent; border: none;"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(text);
    line->addStretch();
    return button;
}

} // namespace

CmToolbarOption::CmToolbarOption(const QString &icon, std::function<void()> onTap, QWidget *parent)
    : TapArea(onTap, parent), m_svg(cmAsset(icon))
{
    setObjectName(icon);
    setFixedSize(kRowHeight, kRowHeight);
    // The callback went to the base as a copy, so it can still be tested here. An option without
    // one shows its parent's cursor.
    if (!onTap)
        unsetCursor();
}

// No tint leaves the icon in its own colours. Equal values return early because refreshTints calls
// this on each composer or document notification, mostly with nothing new to paint.
void CmToolbarOption::setTint(std::optional<QColor> tint)
{
    if (tint == m_tint)
        return;
    m_tint = std::move(tint);
    update();
}

void CmToolbarOption::paintEvent(QPaintEvent *)
{
    // An SVG without a usable size counts as 24 x 24, which also keeps the division below away
    // from zero. The height is fixed first and the width follows the proportions: a 12 x 16 icon
    // in a 45 x 45 option becomes 18 x 24, drawn at 13.5, 10.5.
    const QSizeF natural = m_svg.defaultSize().isEmpty() ? QSizeF(24, 24) : m_svg.defaultSize();
    const double side = std::min(24.0, double(std::min(width(), height())));
    const QSizeF size(side * natural.width() / natural.height(), side);
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels, so at a ratio of 1.5 a 24 x 24 icon gets 36 x 36
    // pixels, while drawing goes on in logical units.
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter picture(&image);
        m_svg.render(&picture, QRectF(QPointF(0, 0), size));
        if (m_tint) {
            // The fill replaces the colours and keeps the icon's alpha. It needs the separate
            // image: straight on the widget it would also recolour the background already painted
            // there.
            picture.setCompositionMode(QPainter::CompositionMode_SourceIn);
            picture.fillRect(QRectF(QPointF(0, 0), size), *m_tint);
        }
    }
    QPainter painter(this);
    painter.drawImage(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0),
                      image);
}

CmCreatePostToolbar::CmCreatePostToolbar(CmCreatePostBloc &bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc)
{
    setObjectName(QStringLiteral("CmCreatePostToolbar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 1, 0, 0);
    column->setSpacing(0);
    m_row = new QWidget(this);
    m_row->setFixedHeight(kRowHeight);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(4, 0, 4, 0);
    m_rowLayout->setSpacing(0);
    column->addWidget(m_row);
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("CmSubToolbarArea"));
    m_area->setAttribute(Qt::WA_StyledBackground);
    m_area->setStyleSheet(QStringLiteral("#CmSubToolbarArea { background: %1; }")
                              .arg(QColor(editor_colors::kSubToolbar).name()));
    // Starts closed, in step with m_keptHeight, which is 0 as well.
    m_area->setFixedHeight(0);
    new QVBoxLayout(m_area);
    m_area->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_area);
    m_grow = new QVariantAnimation(this);
    m_grow->setDuration(200);
    m_grow->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_grow, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_area->setFixedHeight(value.toInt()); });
    m_shrink = new QTimer(this);
    m_shrink->setSingleShot(true);
    m_shrink->setInterval(250);
    // Runs once the height has been left alone for 250 ms. With 300 kept, a last report of 260
    // shrinks the area to 260, but a last report of 0 leaves it at 300, so hiding the keyboard
    // does not close the area.
    connect(m_shrink, &QTimer::timeout, this, [this] {
        if (m_pendingKeyboard > 0 && m_pendingKeyboard < m_keptHeight)
            showSubToolbar(int(m_pendingKeyboard));
    });
    const QPointer<CmCreatePostToolbar> self(this);
    m_composerListener = m_bloc.composer().addListener([self] {
        if (self)
            self->refreshTints();
    });
    m_documentListener = m_bloc.document().addListener([self] {
        if (self)
            self->refreshTints();
    });
    connect(&m_bloc, &CmCreatePostBloc::stateChanged, this, [this] {
        rebuildRow();
        rebuildSubToolbar();
    });
    // The first build is done by hand, as stateChanged reports only later changes.
    rebuildRow();
    rebuildSubToolbar();
}

CmCreatePostToolbar::~CmCreatePostToolbar()
{
    // Both removals go through the bloc, so it must still exist when the toolbar is destroyed.
    m_bloc.composer().removeListener(m_composerListener);
    m_bloc.document().removeListener(m_documentListener);
}

void CmCreatePostToolbar::setKeyboardHeight(double height)
{
    m_pendingKeyboard = height;
    // Starting a running timer restarts it, so a series of reports leads to one check, made
    // against the last height.
    m_shrink->start();
    // The fraction is cut off: 300.6 over a kept 300 passes this test, but becomes 300 and
    // showSubToolbar returns at once.
    if (height > m_keptHeight)
        showSubToolbar(int(height));
}

CmToolbarOption *CmCreatePostToolbar::option(const QString &key) const
{
    for (const auto &[name, item] : m_options)
        if (name == key)
            return item;
    return nullptr;
}

TapArea *CmCreatePostToolbar::subButton(const QString &label) const
{
    // Labels are the translated texts, so a lookup has to use the same translation as the build.
    for (const auto &[name, button] : m_subButtons)
        if (name == label)
            return button;
    return nullptr;
}

void CmCreatePostToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The soft line along the top edge.
    QLinearGradient shade(0, 0, 0, 6);
    QColor line(editor_colors::kToolbarShadow);
    // The line starts at 35 % of the palette colour's own alpha and fades to nothing over six
    // pixels.
    line.setAlphaF(line.alphaF() * 0.35);
    shade.setColorAt(0, line);
    line.setAlpha(0);
    shade.setColorAt(1, line);
    painter.fillRect(QRect(0, 0, width(), 6), shade);
}

void CmCreatePostToolbar::rebuildRow()
{
    const bool textEditing = m_bloc.state().textEditing;
    // Both mode flags start out false, so without m_rowBuilt the first call would look unchanged
    // and leave the row empty.
    if (m_rowBuilt && textEditing == m_rowTextEditing)
        return;
    m_rowBuilt = true;
    m_rowTextEditing = textEditing;
    for (const auto &[name, item] : m_options)
        item->deleteLater();
    m_options.clear();
    // Deleting a layout item frees only the layout's entry, including the trailing stretch, and
    // not the widget.
    while (QLayoutItem *item = m_rowLayout->takeAt(0))
        delete item;
    // The callbacks capture the bloc itself through this reference, not the local name, so they
    // stay valid after the function returns for as long as the bloc lives.
    CmCreatePostBloc &bloc = m_bloc;
    const auto add = [&](const QString &key, const QString &icon, std::function<void()> onTap) {
        auto *item = new CmToolbarOption(icon, std::move(onTap), m_row);
        item->setObjectName(QStringLiteral("CmToolbarOption_") + key);
        m_options.append({key, item});
        m_rowLayout->addWidget(item);
    };
    if (!textEditing) {
        const QPointer<CmCreatePostToolbar> self(this);
        // From a closed area this opens 156; with 300 already kept the maximum is 300 and nothing
        // moves. A second tap therefore does not close it.
        add(QStringLiteral("0"), QStringLiteral("ic_add_post_data.svg"), [self] {
            if (!self)
                return;
            if (QWidget *focused = self->window()->focusWidget())
                focused->clearFocus();
            // No on-screen keyboard here: the first item opens the area in its place.
            self->showSubToolbar(std::max(self->m_keptHeight, kSubToolbarHeight));
        });
        // The desktop has no camera: pictures come from files only.
        add(QStringLiteral("2"), QStringLiteral("ic_gallery.svg"),
            [&bloc] { bloc.add(CmTapPostDataTypeEvent{CmUiPostDataType::gallery}); });
        add(QStringLiteral("3"), QStringLiteral("gif.svg"),
            [&bloc] { bloc.add(CmTapPostDataTypeEvent{CmUiPostDataType::gif}); });
        add(QStringLiteral("4"), QStringLiteral("ic_rich_text.svg"),
            [&bloc] { bloc.add(CmToggleRichTextEditingEvent{true}); });
        add(QStringLiteral("5"), QStringLiteral("ic_hashtag.svg"),
            [&bloc] { bloc.add(CmTapRichTextOptionEvent{CmRichTextOption::hashtag}); });
    } else {
        // Key "5" also names the hashtag item of the other row; keys are unique only within the
        // row shown.
        add(QStringLiteral("5"), QStringLiteral("ic_rich_text_back.svg"),
            [&bloc] { bloc.add(CmToggleRichTextEditingEvent{false}); });
        add(QStringLiteral("6"), QStringLiteral("ic_text_bold.svg"),
            [&bloc] { bloc.add(CmTapRichTextOptionEvent{CmRichTextOption::bold}); });
        add(QStringLiteral("7"), QStringLiteral("ic_text_italic.svg"),
            [&bloc] { bloc.add(CmTapRichTextOptionEvent{CmRichTextOption::italic}); });
        add(QStringLiteral("8"), QStringLiteral("ic_text_underlined.svg"),
            [&bloc] { bloc.add(CmTapRichTextOptionEvent{CmRichTextOption::underlined}); });
        add(QStringLiteral("9"), QStringLiteral("ic_text_unordered.svg"),
            [&bloc] { bloc.add(CmTapRichTextOptionEvent{CmRichTextOption::listUnordered}); });
        add(QStringLiteral("10"), QStringLiteral("ic_text_ordered.svg"),
            [&bloc] { bloc.add(CmTapRichTextOptionEvent{CmRichTextOption::listOrdered}); });
    }
    m_rowLayout->addStretch();
    // New items carry no tint, and a rebuild alone triggers no listener, so the colours are set
    // here.
    refreshTints();
}

bool CmCreatePostToolbar::isActive(const QString &attribution) const
{
    const auto &selection = m_bloc.composer().selection();
    if (!selection)
        return false;
    const document_editor::Attribution wanted(attribution);
    // With a bare caret there is no text to inspect, so the composer's styles for the next typed
    // text decide; a range is checked in the document.
    if (selection->isCollapsed())
        return m_bloc.composer().preferences().styles().contains(wanted);
    try {
        return m_bloc.document().doesSelectedTextContainAttributions(*selection, {wanted});
    } catch (...) {
        // A selection the document no longer holds lights nothing.
        return false;
    }
}

void CmCreatePostToolbar::refreshTints()
{
    const auto tint = [this](const QString &key, const QString &attribution) {
        if (CmToolbarOption *item = option(key))
            item->setTint(
                QColor(isActive(attribution) ? editor_colors::kActive : editor_colors::kMuted));
    };
    // Outside text mode these keys are not in the row, option returns null and the call changes
    // nothing.
    tint(QStringLiteral("6"), QStringLiteral("bold"));
    tint(QStringLiteral("7"), QStringLiteral("italics"));
    tint(QStringLiteral("8"), QStringLiteral("underline"));
}

void CmCreatePostToolbar::rebuildSubToolbar()
{
    const bool withAma = m_bloc.state().target != CmNewsfeedTarget::all && m_bloc.isRoomOwner();
    // Only the AMA button varies, so the area is rebuilt when that choice flips; the null check
    // lets the first build through.
    if (m_subToolbar && withAma == m_subWithAma)
        return;
    m_subWithAma = withAma;
    if (m_subToolbar)
        m_subToolbar->deleteLater();
    // The list holds plain pointers to the old area's children and must be emptied along with it.
    m_subButtons.clear();
    m_subToolbar = new QWidget(m_area);
    auto *column = new QVBoxLayout(m_subToolbar);
    // Margins, two rows of 40 and the gap add up to 21 + 40 + 14 + 40 + 21 = 136, which fits into
    // the 156 the first item opens.
    column->setContentsMargins(18, 21, 18, 21);
    column->setSpacing(14);
    CmCreatePostBloc &bloc = m_bloc;
    const auto button = [&](const QString &icon, const QString &label, CmUiPostDataType type) {
        TapArea *made = subToolbarButton(
            icon, label, [&bloc, type] { bloc.add(CmTapPostDataTypeEvent{type}); }, m_subToolbar);
        m_subButtons.append({label, made});
        return made;
    };
    auto *first = new QHBoxLayout();
    first->setSpacing(16);
    first->addWidget(button(QStringLiteral("ic_post_data_watchlist.svg"),
                            i18n(QStringLiteral("cm_editor_watchlist")),
                            CmUiPostDataType::watchlist),
                     1);
    first->addWidget(button(QStringLiteral("ic_post_data_trade_history.svg"),
                            i18n(QStringLiteral("cm_editor_transactions")),
                            CmUiPostDataType::transaction),
                     1);
    column->addLayout(first);
    auto *second = new QHBoxLayout();
    second->setSpacing(16);
    if (withAma)
        second->addWidget(button(QStringLiteral("ic_post_data_ama.svg"),
                                 i18n(QStringLiteral("cm_editor_ama")), CmUiPostDataType::ama),
                          1);
    second->addWidget(button(QStringLiteral("ic_post_data_alert.svg"),
                             i18n(QStringLiteral("cm_editor_alert")), CmUiPostDataType::alert),
                      1);
    // The stretch stands in for the missing button, so the alert does not spread over the whole
    // row.
    if (!withAma)
        second->addStretch(1);
    column->addLayout(second);
    m_area->layout()->addWidget(m_subToolbar);
}

void CmCreatePostToolbar::showSubToolbar(int height)
{
    if (height == m_keptHeight)
        return;
    m_grow->stop();
    // Begins at the height on screen, not at the former target: interrupted at 80 on the way to
    // 156, a request for 300 runs from 80 to 300.
    m_grow->setStartValue(m_area->height());
    m_grow->setEndValue(height);
    // Holds the target at once, before the animation gets there, so later comparisons are made
    // against where the area is heading.
    m_keptHeight = height;
    m_grow->start();
}

} // namespace tovra::community
