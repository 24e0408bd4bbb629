/*
 * Builds the error dialog from top to bottom: close icon, illustration, title, description and
 * main button. The error is turned into text once, in the constructor; the plain form is kept for
 * descriptionText while the label holds an HTML version of it. Both buttons close through
 * DialogCard, but only the main one passes on m_onPressed.
 */
#include "widgets/dialogs/exception_dailog.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/dialogs/dialog_parts.h"
#include "widgets/theme/frame_metrics.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra {

namespace {

QIcon exceptionCloseIcon(int size)
{
    // Drawn at twice the size with a device pixel ratio of 2, so the painter still works in
    // logical units: size 22 gives a 44 by 44 pixmap, and the cross runs from 5.94 to 16.06 on
    // both axes.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
    const qreal inset = size * 0.27;
    painter.drawLine(QPointF(inset, inset), QPointF(size - inset, size - inset));
    painter.drawLine(QPointF(size - inset, inset), QPointF(inset, size - inset));
    return QIcon(pixmap);
}

} // namespace

ExceptionDailog::ExceptionDailog(ErrorValue error, std::function<void()> onPressed,
                                 const std::optional<QString> &titleButton,
                                 const std::optional<QString> &title, QWidget *parent)
    : DialogCard(8, parent), m_onPressed(std::move(onPressed))
{
    // The paddings come from the parent and are cut to whole pixels. Vertical also sets the gaps
    // around the illustration and above the button.
    const int horizontal = int(frameHorizontalPadding(parent));
    const int vertical = int(frameVerticalPadding(parent));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->setSpacing(0);

    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setIcon(exceptionCloseIcon(22));
    m_close->setIconSize(QSize(22, 22));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    layout->addWidget(m_close, 0, Qt::AlignRight);

    auto *illustration =
        new QSvgWidget(assetsDir() + QStringLiteral("/images/dailog/exception_dialog.svg"), this);
    const QSize size = illustration->renderer()->defaultSize();
    // defaultSize is invalid when the SVG could not be loaded; the fallback then holds a 120 by
    // 120 space.
    illustration->setFixedSize(size.isValid() ? size : QSize(120, 120));
    layout->addWidget(illustration, 0, Qt::AlignHCenter);
    layout->addSpacing(vertical);

    // The default title stands in for a missing one only; a title that is present but empty stays
    // empty.
    m_title =
        makeDialogLabel(title.value_or(i18n(QStringLiteral("error title"))),
                        QStringLiteral("title"), TextStyle{18, 700, 28, Qt::black}, this, true);
    layout->addWidget(m_title);

    layout->addSpacing(5);
    // Kept apart from the label, whose text carries markup and escapes. Escaping must come before
    // the line breaks are put in, or the <br> tags would be escaped as well: "a<b", newline, "c"
    // becomes "a&lt;b<br>c".
    m_descriptionText = describeError(error);
    // Backend and identity texts are shown as they are: escaped, never read as markup.
    m_description = makeDialogLabel(QStringLiteral("<div style=\"line-height: 140%;\">%1</div>")
                                        .arg(m_descriptionText.toHtmlEscaped().replace(
                                            QLatin1Char('\n'), QStringLiteral("<br>"))),
                                    QStringLiteral("description"),
                                    TextStyle{14, 400, 20, Qt::black}, this, true);
    m_description->setTextFormat(Qt::RichText);
    layout->addWidget(m_description);
    layout->addSpacing(5);
    // Together with the 5 above, this makes the gap equal to vertical but never below 5: 16 gives
    // 5 + 11, and 3 gives 5 + 0.
    layout->addSpacing(qMax(0, vertical - 5));

    DialogButton::Look look;
    look.textStyle = TextStyle{16, 700, 24, Qt::white};
    m_button = makeDialogRoundedButton(
        titleButton.value_or(i18n(QStringLiteral("ok"))), [this] { closeDialogThen(m_onPressed); },
        this, look);
    m_button->setObjectName(QStringLiteral("main"));
    layout->addWidget(m_button);

    // Closes without touching m_onPressed, so dismissing the dialog does not count as pressing the
    // main button.
    connect(m_close, &QToolButton::clicked, this, [this] { closeDialog(); });
}

QString ExceptionDailog::titleText() const
{
    return m_title->text();
}

QString ExceptionDailog::descriptionText() const
{
    return m_descriptionText;
}

} // namespace tovra
