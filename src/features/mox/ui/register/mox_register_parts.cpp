/*
 * Holds the building blocks of the contest registration form: balance line, shortfall notice,
 * amount stepper, terms row and wide button. Each widget takes its values once, in the
 * constructor, and keeps no form state that a tap could change. A tap only runs a callback, so the
 * owner has to work out the new values and build the widget again to show them. Amounts and
 * translated texts pass through small helpers that format and escape them for rich text labels.
 */
#include "features/mox/ui/register/mox_register_parts.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// Escapes the text before wrapping it, so a "<" inside it is shown and not read as a tag.
QString bold(const QString &text)
{
    return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

// Adds the currency sign straight after the formatted number, with no space.
QString dong(qint64 amount)
{
    return text_helper::formatBalance(amount) + QStringLiteral("đ");
}

// A square step button, blue on light blue while active, grey otherwise.
class StepButton final : public TapArea
{
public:
    // `active` sets only the colours and the cursor. The button still passes a tap on, so whoever
    // makes an inactive one must have the callback ignore it, as MoxInputPrice does for minus.
    StepButton(bool plus, bool active, std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent), m_plus(plus), m_active(active)
    {
        setObjectName(plus ? QStringLiteral("moxPlus") : QStringLiteral("moxMinus"));
        setFixedSize(56, 56);
        setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The painted square is 40 × 40 inside the 56 × 56 widget, which leaves 8 pixels on each
        // side that still take taps.
        const QRectF box = QRectF(rect()).adjusted(8, 8, -8, -8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_active ? QColor::fromRgba(c::kLightBlue)
                                  : QColor::fromRgba(c::kInputGrey));
        painter.drawRoundedRect(box, 8, 8);
        QPen pen(m_active ? QColor::fromRgba(c::kBlue) : QColor::fromRgba(c::kGreyButton), 2.4);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QPointF centre = box.center();
        painter.drawLine(centre - QPointF(7, 0), centre + QPointF(7, 0));
        // Both signs share the horizontal stroke, 14 long; plus adds an upright one of the same
        // length through the same centre.
        if (m_plus)
            painter.drawLine(centre - QPointF(0, 7), centre + QPointF(0, 7));
    }

private:
    bool m_plus;
    bool m_active;
};

// The 22 × 22 terms box: blue with a tick when ticked, white with a grey border otherwise.
class CheckBox final : public TapArea
{
public:
    // Shows the state it was made with; a tap does not flip it. The accessible name carries the
    // same state in words, since the tick is only painted.
    CheckBox(bool ticked, std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent), m_ticked(ticked)
    {
        setObjectName(QStringLiteral("moxTermsBox"));
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(ticked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset of 1 keeps the border within the widget: the 1.2 wide pen reaches 0.6 beyond
        // the box, and without the inset its outer half would be cut off.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_ticked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(c::kBlue));
            painter.drawRoundedRect(box, 4, 4);
            QPen tick(Qt::white, 2.2);
            tick.setCapStyle(Qt::RoundCap);
            painter.setPen(tick);
            // The points are in widget coordinates chosen for the fixed 22 × 22 size, so a
            // different size needs new points.
            painter.drawPolyline(QPolygonF{{6, 11}, {9.5, 14.5}, {16, 7.5}});
        } else {
            painter.setPen(QPen(QColor::fromRgba(palette::kCheckBorder), 1.2));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(box, 4, 4);
        }
    }

private:
    bool m_ticked;
};

} // namespace

// An empty balance means the amount is not known and shows "--", while a balance of 0 is shown as
// a real amount.
TovraBalance::TovraBalance(std::optional<qint64> balance, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TovraBalance"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setFont(ctl::font(14, 400));
    m_text->setText(i18n(QStringLiteral("mox_movable")).toHtmlEscaped() +
                    bold(balance ? dong(*balance) : QStringLiteral("--")));
    row->addWidget(m_text);
}

// Gives the line as the user reads it. The label stores rich text, so it goes through a
// QTextDocument, which drops the bold tags and turns escaped characters back.
QString TovraBalance::text() const
{
    QTextDocument document;
    document.setHtml(m_text->text());
    return document.toPlainText();
}

void TovraBalance::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(c::kLightBlue));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

// Says how much is missing, with a link to top up beside it. `shortfall` is the missing amount
// itself, worked out by the caller; nothing here checks that it is above 0.
NotEnoughPrice::NotEnoughPrice(qint64 shortfall, std::function<void()> toDeposit, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NotEnoughPrice"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setFont(ctl::font(13, 400));
    m_text->setStyleSheet(QStringLiteral("color:%1;").arg(palette::css(palette::kUp)));
    // The space after the amount is added inside the bold part and separates it from the end of
    // the sentence.
    m_text->setText(i18n(QStringLiteral("mox_need_more")).toHtmlEscaped() +
                    bold(dong(shortfall) + QLatin1Char(' ')) +
                    i18n(QStringLiteral("mox_need_more_end")).toHtmlEscaped());
    row->addWidget(m_text, 1);
    // A tap area of its own rather than an anchor in the text, so it keeps its place at the right
    // while the message wraps.
    auto *link = new TapArea(std::move(toDeposit), this);
    link->setObjectName(QStringLiteral("moxTopUp"));
    link->setCursor(Qt::PointingHandCursor);
    auto *linkRow = new QHBoxLayout(link);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->addWidget(
        moxLabel(i18n(QStringLiteral("mox_top_up")), 13, 700, QColor::fromRgba(c::kBlue), link));
    row->addWidget(link);
}

// Returns only the message, without the link's title, again with the markup removed.
QString NotEnoughPrice::text() const
{
    QTextDocument document;
    document.setHtml(m_text->text());
    return document.toPlainText();
}

// Shows the amount between a minus and a plus button. It does no arithmetic and knows neither step
// nor limits: the caller decides those and passes in the amount, whether it is valid and whether
// minus may be used.
MoxInputPrice::MoxInputPrice(Args args, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoxInputPrice"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(moxLabel(i18n(QStringLiteral("mox_input_caption")), 13, 500,
                               QColor::fromRgba(palette::kTextGrey), this));
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("moxInputBox"));
    box->setFixedHeight(56);
    // The selector names this one box. A bare style would pass down to the labels and buttons
    // inside and give each of them the border too.
    box->setStyleSheet(
        QStringLiteral("#moxInputBox{background:%1;border:1px solid %2;"
                       "border-radius:8px;}")
            .arg(args.priceValid ? QStringLiteral("white") : palette::css(c::kInputGrey),
                 palette::css(palette::kBorder)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const bool canRemove = args.removeButtonActive;
    // The flag is used twice: for the grey look, and in the callback, where it stops a tap on the
    // grey button from lowering the amount. Plus has no such condition and is drawn active at all
    // times.
    m_minus = new StepButton(
        false, canRemove,
        [remove = args.removePrice, canRemove] {
            if (canRemove && remove)
                remove();
        },
        box);
    m_plus = new StepButton(true, true, args.addPrice, box);
    m_amount =
        moxLabel(dong(args.inputPrice), 18, 800, QColor::fromRgba(palette::kTextStrong), box);
    m_amount->setObjectName(QStringLiteral("moxInputAmount"));
    m_amount->setAlignment(Qt::AlignCenter);
    row->addWidget(m_minus);
    row->addWidget(m_amount, 1);
    row->addWidget(m_plus);
    column->addWidget(box);
}

QString MoxInputPrice::amountText() const
{
    return m_amount->text();
}

// The terms row: the box at the left, the sentence with its two links at the right. Only the box
// changes the acceptance; the links open pages.
MoxContract::MoxContract(bool accepted, std::function<void(bool)> moxOnChange, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MoxContract"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Reports the opposite of the value given at construction. Until the owner rebuilds the row, a
    // second tap reports the same value again and does not switch back.
    m_box = new CheckBox(
        accepted,
        [moxOnChange, accepted] {
            if (moxOnChange)
                moxOnChange(!accepted);
        },
        this);
    row->addWidget(m_box, 0, Qt::AlignTop);
    auto *text = new QLabel(this);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setFont(ctl::font(13, 400));
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:none;\">"
                                        "%3</a>");
    const QString blue = palette::css(c::kBlue);
    // The targets are plain words for the handler below, not addresses. Passing three values to
    // one arg() call fills them in a single pass, so a "%1" inside a translated title would be
    // left alone.
    text->setText(i18n(QStringLiteral("mox_agree")).toHtmlEscaped() +
                  link.arg(QStringLiteral("terms"), blue,
                           i18n(QStringLiteral("mox_agree_terms")).toHtmlEscaped()) +
                  QStringLiteral("&amp; ") +
                  link.arg(QStringLiteral("standards"), blue,
                           i18n(QStringLiteral("mox_agree_standards")).toHtmlEscaped()));
    // The label does not open links by itself, so it emits the target here. "terms" is tested and
    // the other branch takes the rest, which is just "standards"; a third link would need its own
    // test.
    connect(text, &QLabel::linkActivated, this, [](const QString &which) {
        if (which == QLatin1String("terms")) {
            moxInjector().create<MoxNavigator>()->toRuleOverview();
            MoxTracking::actionTapViewTnC(QStringLiteral("register-screen"));
        } else {
            // The page opens only if its hook is set, but the tap is tracked either way.
            if (moxUiHooks().navigation.openCommunityStandards)
                moxUiHooks().navigation.openCommunityStandards();
            MoxTracking::actionTapViewCmPolicy();
        }
    });
    row->addWidget(text, 1);
}

// `active` chooses blue or grey and nothing more. tap() runs the callback in both cases, so the
// owner's callback decides what a grey button does.
MoxWideButton::MoxWideButton(const QString &title, bool active, std::function<void()> onTap,
                             QWidget *parent)
    : QWidget(parent), m_title(title), m_active(active), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("MoxWideButton"));
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
}

void MoxWideButton::tap()
{
    if (m_onTap)
        m_onTap();
}

void MoxWideButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_active ? QColor::fromRgba(c::kBlue) : QColor::fromRgba(c::kGreyButton));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    QFont font = ctl::font(15, 700);
    // Shrinks the title one pixel at a time until it fits with 12 pixels free on each side: in a
    // 300 wide button it must fit 276. The loop stops at 9, and a title still too long is drawn at
    // that size.
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(m_title) > width() - 24)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_title);
}

// Counts as a tap only if the left button is released inside the widget, so dragging off before
// letting go cancels it.
void MoxWideButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

} // namespace tovra::mox
