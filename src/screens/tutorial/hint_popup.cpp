/*
 * Draws a tour step's card: a label renders the rich-text hint, while the button is painted and
 * hit-tested by the card itself. Both painting and mouse handling take the button's place from
 * buttonRect(), which hangs from the bottom edge, and the label fills what is left above. The
 * owner asks cardSize() for a fitting size and applies it.
 */
#include "screens/tutorial/hint_popup.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tovra::screens {

namespace {

constexpr int kHintPadding = 16;
constexpr int kHintGap = 16;
constexpr int kHintButtonPadding = 14;
constexpr int kHintButtonLine = 16;

QFont hintButtonFont()
{
    return TextStyle{14, 600, kHintButtonLine, Qt::white}.font();
}

} // namespace

HintPopup::HintPopup(const QString &hintText, const QString &buttonText,
                     std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent), m_hint(new QLabel(this)), m_onPressed(std::move(onPressed))
{
    m_hint->setTextFormat(Qt::RichText);
    m_hint->setWordWrap(true);
    m_hint->setContentsMargins(0, 0, 0, 0);
    m_hint->setMargin(0);
    // Lets presses on the hint text reach the card, which accepts them.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setFont(TextStyle{14, 400, 20, Qt::black}.font());
    m_hint->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(palette::css(palette::kBlack)));
    setCursor(Qt::ArrowCursor);
    setTexts(hintText, buttonText);
}

void HintPopup::setTexts(const QString &hintText, const QString &buttonText)
{
    m_hint->setText(hintText);
    m_buttonText = buttonText;
    // The button text is painted by the card, so it needs a repaint of its own. The card's size is
    // not adjusted here.
    update();
}

QString HintPopup::hintText() const
{
    return m_hint->text();
}

int HintPopup::buttonHeight() const
{
    // 16 + 2 * 14 = 44.
    return kHintButtonLine + 2 * kHintButtonPadding;
}

QSize HintPopup::cardSize(const QSizeF &maxSize) const
{
    // With 400 by 800 allowed, the width is 285 and the text gets 253. A text 60 high then gives
    // 32 + 60 + 16 + 44 = 152. The lower bounds keep tiny limits from producing negative sizes.
    const int width = std::max(0, std::min(kMaxWidth, int(maxSize.width())));
    const int textWidth = std::max(1, width - 2 * kHintPadding);
    const int textHeight = m_hint->heightForWidth(textWidth);
    const int height = 2 * kHintPadding + std::max(0, textHeight) + kHintGap + buttonHeight();
    return QSize(width, std::min(height, std::max(0, int(maxSize.height()))));
}

QRect HintPopup::buttonRect() const
{
    // In a card of 285 by 152 this is x 16, y 92, 253 wide and 44 high.
    return QRect(kHintPadding, height() - kHintPadding - buttonHeight(), width() - 2 * kHintPadding,
                 buttonHeight());
}

void HintPopup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect button = buttonRect();
    // Must mirror the sum in cardSize(): with the button at 92 the label gets 92 - 16 - 16 = 60.
    // In a card cut to the allowed height the label shrinks, down to 0, and the button keeps its
    // size.
    m_hint->setGeometry(kHintPadding, kHintPadding, width() - 2 * kHintPadding,
                        std::max(0, button.top() - kHintGap - kHintPadding));
}

void HintPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);

    const QRect button = buttonRect();
    painter.setBrush(ThemeModel::current().primaryColor);
    painter.drawRoundedRect(QRectF(button), 6, 6);
    painter.setPen(Qt::white);
    painter.setFont(hintButtonFont());
    painter.drawText(button, Qt::AlignCenter | Qt::TextWordWrap, m_buttonText);
}

// The card takes its presses so that they never reach the dark layer behind it.
void HintPopup::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void HintPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint()) &&
        m_onPressed) {
        // The handler may replace m_onPressed or delete the card, so a local copy is run; nothing
        // may touch the members after the call.
        const auto onPressed = m_onPressed;
        onPressed();
    }
}

} // namespace tovra::screens
