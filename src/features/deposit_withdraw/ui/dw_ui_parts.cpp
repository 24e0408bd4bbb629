/*
 * Supplies the widgets and small rules that the deposit and withdrawal screens share. Pages are
 * built in layers: dwPage() puts an app bar on top and returns the column to fill beneath it,
 * dwBox() makes a titled card and hands back its inner column, and dwAddRow() appends name and
 * value rows to such a column. Beside them, plain functions turn times, amounts and statuses into
 * text, colours and marks, filter typed digits and match a notification with an order.
 */
#include "features/deposit_withdraw/ui/dw_ui_parts.h"

#include "core/i18n.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/deposit_withdraw/domain/dw_support_desk.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/contact_customer_support_button.h"
#include "widgets/controls/copy_button.h"
#include "widgets/controls/dash_line.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

namespace {

/// Qt hides a centred field's hint while it has focus; the amount page opens focused and would
/// show nothing but the caret.
class DwAmountLineEdit final : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints the field first; the hint is then added only in the case it leaves
        // out, an empty field that has focus.
        QLineEdit::paintEvent(event);
        if (!text().isEmpty() || !hasFocus() || placeholderText().isEmpty())
            return;
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // Follows the field's own margins and alignment, so that the hint stays in the middle when
        // focus comes and goes.
        painter.drawText(contentsRect().marginsRemoved(textMargins()), int(alignment()),
                         placeholderText());
    }
};

} // namespace

bool dwReportsSuccessOf(const buysell::NotificationMsg &message, qint64 id)
{
    if (message.referType != QLatin1String("banking"))
        return false;
    bool ok = false;
    // toLongLong() returns 0 for text that is not a number, so without `ok` such a message would
    // match an order with id 0. A "banking" message with referId "42" and status "SUCCESS" matches
    // id 42, as the status is compared in lower case.
    const qint64 refer = message.referId.toLongLong(&ok);
    return ok && refer == id && message.status().toLower() == QLatin1String("success");
}

// The digits-only filter that runs before the formatter: the caret keeps its place among the
// digits.
buysell::TextEditingValue dwDigitsOnly(const buysell::TextEditingValue &value)
{
    // For "1.234đ" with the caret at 3, the digits are "1234"; those at positions 0 and 2 lie
    // before the caret, so it lands at 2, still between the 2 and the 3.
    QString digits;
    int caret = 0;
    for (int i = 0; i < value.text.size(); ++i) {
        // isDigit() also accepts the digits of other scripts, so the code point test narrows it to
        // ASCII 0 to 9.
        if (!value.text.at(i).isDigit() || value.text.at(i).unicode() > 127)
            continue;
        digits.append(value.text.at(i));
        if (i < value.selectionExtent)
            ++caret;
    }
    // A selected range is not kept: it shrinks to a caret at the selection's extent.
    buysell::TextEditingValue filtered = buysell::TextEditingValue::collapsed(digits, caret);
    filtered.composingStart = value.composingStart;
    filtered.composingEnd = value.composingEnd;
    return filtered;
}

QString dwCardTime(const std::optional<QDateTime> &time)
{
    // A missing or invalid time gives an empty string, not a placeholder.
    if (!time || !time->isValid())
        return {};
    // Shown in the device's own time zone: 18:30 UTC reads 01:30:00 of the next day at UTC+7.
    return time->toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

QString dwAmount(qint64 amount)
{
    return text_helper::formatDong(amount);
}

QLabel *dwLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    // Starts from the label's own palette, so that only the text colour changes. QLabel draws
    // plain text with the WindowText role.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

QLineEdit *dwAmountField(const QString &objectName, const buysell::TextInputFormatter &formatter,
                         std::function<void()> onSubmit, QWidget *parent,
                         std::function<void(const QString &)> onEdited)
{
    auto *field = new DwAmountLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(QStringLiteral("0đ"));
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    field->setFont(TextStyle{40, 400, 48}.font());
    // Only advises on-screen keyboards and blocks nothing typed or pasted; limiting the text is
    // left to the formatter.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;}"));
    buysell::installInputFormatter(*field, formatter, std::move(onEdited));
    // `onSubmit` is connected without a test for empty, so callers must supply one. The field is
    // the context as well, which ends the connection with it.
    QObject::connect(field, &QLineEdit::returnPressed, field, std::move(onSubmit));
    return field;
}

QVBoxLayout *dwPage(QWidget &page, const QString &title, bool close, std::function<void()> onBack,
                    TovraAppBar **bar)
{
    fillBackground(page, ThemeModel::current().scaffoldBackgroundColor);
    // Installs itself on the page, which must not have a layout yet, because Qt refuses a second
    // one.
    auto *outer = new QVBoxLayout(&page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *appBar = new TovraAppBar(
        {.title = title,
         .onBack = std::move(onBack),
         .leading = close ? AppBarBackButton::Kind::close : AppBarBackButton::Kind::back,
         .divider = true},
        &page);
    outer->addWidget(appBar);
    // `bar` may be null; it serves callers that need to reach the app bar later.
    if (bar)
        *bar = appBar;
    return outer;
}

// `rows` must not be null, as it is written without a test. It receives the column that already
// holds the title, so added rows follow beneath, and it may be used only while the box exists.
QWidget *dwBox(const QString &title, QWidget *parent, QVBoxLayout **rows)
{
    const ThemeData &theme = ThemeModel::current();
    // Made without a parent because the card does not exist yet; it is handed to the card at the
    // end.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(dwLabel(title, theme.titleSmall, Qt::black, content));
    *rows = column;
    return new ShadowDefaultCard({.child = content}, parent);
}

void dwAddRow(QVBoxLayout *rows, const QString &title, const QString &value, DwSeparator separator,
              std::optional<QColor> valueColor, std::function<void()> onCopy)
{
    const ThemeData &theme = ThemeModel::current();
    // This is the widget the layout is installed on, so `rows` must already belong to one; the
    // column from dwBox() does. The row and its separator become children of that widget.
    QWidget *owner = rows->parentWidget();
    auto *row = new QWidget(owner);
    row->setObjectName(QStringLiteral("dwRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 13, 0, 13);
    auto *name = dwLabel(title, theme.titleSmall.withWeight(400), theme.unselectedWidgetColor, row);
    name->setWordWrap(true);
    // Name and value share the width 4 to 3: where 350 pixels are free, the name gets about 200
    // and the value 150. Both wrap when the text is longer.
    line->addWidget(name, 4);
    auto *shown = dwLabel(value, theme.titleSmall.withWeight(400),
                          valueColor.value_or(QColor(Qt::black)), row);
    shown->setObjectName(QStringLiteral("dwRowValue"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(shown, 3);
    // Without `onCopy` the row has neither the gap nor the button, and the value reaches the right
    // edge.
    if (onCopy) {
        line->addSpacing(8);
        auto *copy = new CopyButton(std::move(onCopy), 1.3, 16, row);
        copy->setObjectName(QStringLiteral("dwCopy"));
        line->addWidget(copy);
    }
    rows->addWidget(row);
    // The line goes below the row it is passed with. Any value other than divider or dash adds
    // none, which suits the last row of a box.
    if (separator == DwSeparator::divider) {
        auto *rule = new QFrame(owner);
        rule->setFixedHeight(1);
        fillBackground(*rule, QColor(palette::kDivider));
        rows->addWidget(rule);
    } else if (separator == DwSeparator::dash) {
        rows->addWidget(new DashLine(1, 3.5, owner));
    }
}

namespace {

/// A 24-point status mark drawn in the status colour, so that no font needs the glyph.
class DwStatusMarkIcon final : public QWidget
{
public:
    DwStatusMarkIcon(DwStatusMark mark, QColor color, QWidget *parent)
        : QWidget(parent), m_mark(mark), m_color(std::move(color))
    {
        setObjectName(QStringLiteral("dwStatusMark"));
        setFixedSize(24, 24);
        // Indexed by the enum's value, so the names must follow the order of DwStatusMark and
        // cover each of its values; otherwise the property would be wrong or the read would run
        // past the array.
        static const char *const names[] = {"clock", "check", "error"};
        setProperty("mark", QString::fromLatin1(names[int(mark)]));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc(2, 2, 20, 20);
        const QPen hand(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        switch (m_mark) {
        case DwStatusMark::clock:
            painter.setPen(QPen(m_color, 2));
            // Half of the 2-wide pen falls outside the outline. Drawn from 3 to 21, the ring
            // covers 2 to 22, the same extent as the filled discs of the other marks.
            painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
            painter.setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(QPolygonF{{12, 6.5}, {12, 12}, {16, 14}});
            break;
        case DwStatusMark::check:
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_color);
            painter.drawEllipse(disc);
            painter.setPen(hand);
            painter.drawPolyline(QPolygonF{{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}});
            break;
        case DwStatusMark::error:
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_color);
            painter.drawEllipse(disc);
            painter.setPen(hand);
            painter.drawLine(QPointF(12, 7), QPointF(12, 13));
            // With the round-capped pen a single point comes out as a dot 2.2 wide, the lower part
            // of the exclamation mark.
            painter.drawPoint(QPointF(12, 16.8));
            break;
        }
    }

private:
    DwStatusMark m_mark;
    QColor m_color;
};

class DwInfoMark final : public QWidget
{
public:
    DwInfoMark(QColor color, int size, QWidget *parent) : QWidget(parent), m_color(std::move(color))
    {
        setObjectName(QStringLiteral("dwInfoMark"));
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shapes below are laid out on a 16-unit grid and scaled to the widget, pen widths
        // included. At size 24 a unit is 1.5 pixels, so the 13-unit circle becomes 19.5 pixels
        // across.
        const double unit = width() / 16.0;
        painter.scale(unit, unit);
        painter.setPen(QPen(m_color, 1.4));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setPen(QPen(m_color, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 7.2), QPointF(8, 11.5));
        painter.drawPoint(QPointF(8, 4.8));
    }

private:
    QColor m_color;
};

} // namespace

QWidget *dwInfoMark(const QColor &color, int size, QWidget *parent)
{
    return new DwInfoMark(color, size, parent);
}

QWidget *dwStatusLine(const QString &text, const QColor &color, DwStatusMark mark, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // This stretch and the one at the end share the spare width equally, which keeps the mark and
    // text centred.
    row->addStretch();
    row->addWidget(new DwStatusMarkIcon(mark, color, line));
    auto *status = dwLabel(text, theme.titleSmall, color, line);
    status->setObjectName(QStringLiteral("dwStatus"));
    row->addWidget(status);
    row->addStretch();
    return line;
}

DwStatusMark depositStatusMark(DepositStatus status)
{
    // With no default case, a compiler that checks switches over enums can point out a status
    // added later.
    switch (status) {
    case DepositStatus::pending:
    case DepositStatus::processing:
        return DwStatusMark::clock;
    case DepositStatus::success:
        return DwStatusMark::check;
    case DepositStatus::cancel:
    case DepositStatus::failed:
        break;
    }
    // Cancelled and failed orders share this mark and differ only in the colour from
    // depositStatusColor().
    return DwStatusMark::error;
}

DwStatusMark withdrawStatusMark(WithdrawStatus status)
{
    // Maps the same way as depositStatusMark(), but over a separate enum, so a change meant for
    // both kinds has to be made in both functions.
    switch (status) {
    case WithdrawStatus::pending:
    case WithdrawStatus::processing:
        return DwStatusMark::clock;
    case WithdrawStatus::success:
        return DwStatusMark::check;
    case WithdrawStatus::cancel:
    case WithdrawStatus::failed:
        break;
    }
    return DwStatusMark::error;
}

QColor depositStatusColor(DepositStatus status)
{
    switch (status) {
    case DepositStatus::pending:
    case DepositStatus::processing:
        return QColor(palette::kReference);
    case DepositStatus::success:
        return QColor(palette::kSuccess);
    case DepositStatus::cancel:
        return ThemeModel::current().unselectedWidgetColor;
    case DepositStatus::failed:
        return ThemeModel::current().errorColor;
    }
    // Reached only by a value outside the enumerators, which gets an invalid QColor.
    return {};
}

QColor withdrawStatusColor(WithdrawStatus status)
{
    switch (status) {
    case WithdrawStatus::pending:
    case WithdrawStatus::processing:
        return QColor(palette::kReference);
    case WithdrawStatus::success:
        return QColor(palette::kSuccess);
    // Grey sets an order that was cancelled apart from one that failed, since both carry the error
    // mark.
    case WithdrawStatus::cancel:
        return ThemeModel::current().unselectedWidgetColor;
    case WithdrawStatus::failed:
        return ThemeModel::current().errorColor;
    }
    return {};
}

QColor dwDividendColor(const Dividend &dividend, const QDateTime &vnNow)
{
    // The tone is worked out for the moment passed in, so a colour already on screen does not
    // follow the clock until this is called again.
    switch (dividend.statusTone(vnNow)) {
    case DividendTone::expired:
        return QColor(palette::kTextGreyLight);
    case DividendTone::waiting:
        return QColor(palette::kReference);
    case DividendTone::done:
        return QColor(palette::kSuccess);
    }
    return {};
}

QWidget *makeContactCustomerSupportButton(std::function<void()> before, QWidget *parent)
{
    return new ContactCustomerSupportButton(
        std::move(before),
        [] {
            // The desk is looked up at the tap and not when the button is built, so one registered
            // later is still found. With no desk, nothing opens.
            if (DwSupportDesk *desk = dwSupportDesk())
                desk->open();
        },
        parent);
}

QWidget *makeAddWithdrawAccountButton(std::function<void()> onTap, bool arrow, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("addWithdrawAccount"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setText(i18n(QStringLiteral("dw_add_receiving_account")) +
                    (arrow ? QStringLiteral("   ›") : QString()));
    button->setFont(theme.titleSmall.font());
    // `arrow` changes the text and its alignment together: with the chevron the label sits on the
    // left, without it in the centre.
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:12px 16px;text-align:%3;}")
            .arg(QColor(palette::kTimeTrack).name(), theme.primaryColor.name(),
                 arrow ? QStringLiteral("left") : QStringLiteral("center")));
    // The tap is tracked even when `onTap` is empty, in which case nothing else happens.
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        account_tab::AccountTracking::trackBankWithdrawAddClick();
        if (onTap)
            onTap();
    });
    return button;
}

} // namespace tovra::deposit_withdraw
