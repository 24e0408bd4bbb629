/*
 * Shows the text of a post in two ways: a block document drawn by the editor's presenter and
 * layout, and a plain string turned into rich text for a QLabel. Both cut a long body short, offer
 * a link to read on and report tapped hashtags through a callback, while presses elsewhere on the
 * text stay unaccepted and reach the parent widget. In the document widget, resizeEvent decides
 * whether the body is collapsible and m_progress then drives heightForWidth until the body is
 * whole. In the plain widget, render() rebuilds both labels from m_text and m_expanded after each
 * toggle or resize.
 */
#include "features/community/feed/ui/newsfeed/cm_post_description.h"

#include "core/i18n.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"
#include "document_editor/default_editor/layout_single_column/single_column_style_phases.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/compute_text_span.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "features/community/kit/cm_super_stylesheet.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QEasingCurve>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::community {

namespace colors = palette::community;
namespace de = document_editor;

namespace {

/// A text whose hashtags take their taps; a press anywhere else goes on to what lies under
/// it, the card's body that opens the post.
class TagsOnlyLabel final : public QLabel
{
public:
    explicit TagsOnlyLabel(QWidget *parent) : QLabel(parent)
    {
        connect(this, &QLabel::linkActivated, this, [this] { m_linked = true; });
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // QLabel handles the press first, so that it can note the link under it; ignoring the
        // event afterwards passes the same press on to the parent.
        QLabel::mousePressEvent(event);
        event->ignore();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Cleared before QLabel handles the release, because linkActivated fires inside that call
        // and sets the flag again. A release that activates a link stops here; any other goes on
        // to the parent.
        m_linked = false;
        QLabel::mouseReleaseEvent(event);
        event->setAccepted(m_linked);
    }

private:
    bool m_linked = false;
};

} // namespace

CmExpandableStyledPostDescription::CmExpandableStyledPostDescription(
    QList<de::DocumentNodePtr> blocks, std::function<void(const QString &tag)> onTap,
    QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_document(std::make_unique<de::MutableDocument>(std::move(blocks)))
{
    setObjectName(QStringLiteral("CmExpandableStyledPostDescription"));
    // The presenter is built on the document and the layout on the presenter, so the three must be
    // created in this order, with the view model computed before the layout exists.
    m_presenter = std::make_unique<de::SingleColumnLayoutPresenter>(
        *m_document, de::defaultComponentBuilders(),
        de::StylePhases{std::make_shared<de::SingleColumnStylesheetStyler>(cmSuperStylesheet())});
    m_presenter->updateViewModel();
    m_layout =
        new de::SingleColumnDocumentLayout(*m_presenter, de::defaultComponentBuilders(), this);
    // Display only: this widget answers taps on hashtags, the card around it the others.
    m_layout->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

CmExpandableStyledPostDescription::~CmExpandableStyledPostDescription()
{
    // Left to QWidget's destructor, this child would be deleted only after the members, although
    // it was built on *m_presenter. Deleting it here keeps the order layout, presenter, document,
    // since members are destroyed in reverse order of declaration.
    delete m_layout;
    m_presenter->dispose();
}

int CmExpandableStyledPostDescription::fullHeight(int width) const
{
    // The text never changes here, and every relayout of the feed asks again.
    auto it = m_fullHeights.constFind(width);
    // Entries are never dropped, so code that came to change the document or its styles would have
    // to clear m_fullHeights as well.
    if (it == m_fullHeights.constEnd())
        it = m_fullHeights.insert(width, m_layout->heightForWidth(width));
    return it.value();
}

int CmExpandableStyledPostDescription::heightForWidth(int width) const
{
    const int full = fullHeight(width);
    // A body of at most 60 is never cut. A body of 200 is 60 high at progress 0, 60 + 140 * 0.5 =
    // 130 halfway and 200 at progress 1.
    if (full <= kCollapsedHeight || m_progress >= 1)
        return full;
    // Collapsed to the same height at every width: a card first laid out at another width
    // than the one it is shown at keeps its whole first lines.
    return kCollapsedHeight + int(std::ceil((full - kCollapsedHeight) * m_progress));
}

QSize CmExpandableStyledPostDescription::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 343;
    return {width, heightForWidth(width)};
}

void CmExpandableStyledPostDescription::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    const int full = fullHeight(width);
    // The layout gets its full height even while collapsed; this widget is shorter and clips the
    // rest, so growing only uncovers text that is already laid out.
    m_layout->setGeometry(0, 0, width, full);
    m_totalHeight = full;
    const bool collapsible = m_progress < 1 && full > kCollapsedHeight;
    // The parent layout is told only when the state flips, which keeps a plain resize from asking
    // for another layout pass each time.
    if (collapsible != m_shouldAnimate) {
        m_shouldAnimate = collapsible;
        updateGeometry();
    }
    // Built on the first resize that finds the body collapsible, so short posts never pay for the
    // label. Its white background covers the end of the text line it lies on.
    if (m_shouldAnimate && !m_readMore) {
        m_readMore = new QLabel(this);
        m_readMore->setObjectName(QStringLiteral("CmReadMoreLabel"));
        m_readMore->setText(
            QStringLiteral("<a href=\"more\" style=\"color:") + QColor(colors::kLink).name() +
            QStringLiteral("; text-decoration:none;\">&nbsp;") +
            i18n(QStringLiteral("cm_read_more")) + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;</a>"));
        m_readMore->setStyleSheet(TextStyle{14, 700, 20, QColor(colors::kLink)}.styleSheet() +
                                  QStringLiteral(" background: white;"));
        m_readMore->setCursor(Qt::PointingHandCursor);
        connect(m_readMore, &QLabel::linkActivated, this, [this](const QString &) { expand(); });
        m_readMore->adjustSize();
    }
    if (m_readMore) {
        // m_animation is never reset, so once the expansion has started the link stays hidden
        // through every later resize.
        m_readMore->setVisible(m_shouldAnimate && !m_animation);
        m_readMore->move(width - m_readMore->width() - 16, height() - m_readMore->height());
    }
    QWidget::resizeEvent(event);
}

QString CmExpandableStyledPostDescription::tagAt(const QPoint &point) const
{
    const QPointF offset = m_layout->mapFrom(this, QPointF(point));
    const std::optional<de::DocumentPosition> position =
        m_layout->getDocumentPositionNearestToOffset(offset);
    if (!position)
        return {};
    const auto *textPosition = std::get_if<de::TextNodePosition>(&position->nodePosition);
    const de::DocumentNodePtr node = m_document->getNodeById(position->nodeId);
    const auto *text = dynamic_cast<const de::TextNode *>(node.get());
    if (!textPosition || !text)
        return {};
    // The nearest position of a tap beside a line's end is that end: only a tap on the
    // characters themselves counts.
    const std::optional<QRectF> caret = m_layout->getRectForPosition(*position);
    // The caret is a thin line between characters, so it is widened by 12 on both sides to take in
    // a tap on the characters next to it; above or below the line nothing counts.
    if (!caret || !caret->adjusted(-12, 0, 12, 0).contains(offset))
        return {};
    const QString &plain = text->text().text();
    const int at = textPosition->offset;
    auto matches = de::hashTagRegExp().globalMatch(plain);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // A caret between two characters touches the tag from its first character to just
        // after its last.
        if (at > match.capturedStart() && at <= match.capturedEnd())
            return match.captured().trimmed();
        // A match may begin with the space before the "#". In "a #vn" matched from 1 to 5, offsets
        // 2 to 5 give the tag, while offset 1 lies before the space and gives none.
        if (at == match.capturedStart() && !plain.at(at).isSpace())
            return match.captured().trimmed();
    }
    return {};
}

void CmExpandableStyledPostDescription::mousePressEvent(QMouseEvent *event)
{
    m_pressedTag = event->button() == Qt::LeftButton && m_onTap ? tagAt(event->position().toPoint())
                                                                : QString();
    // Not on a tag: the press and its release belong to the card.
    event->setAccepted(!m_pressedTag.isEmpty());
}

void CmExpandableStyledPostDescription::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken and cleared in one step, so that no later release can report this tag again.
    const QString pressed = std::exchange(m_pressedTag, QString());
    if (pressed.isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
    // Tags are compared by their text, so releasing on another occurrence of the same tag also
    // reports it, while sliding off to other text cancels the tap.
    if (tagAt(event->position().toPoint()) == pressed && m_onTap)
        m_onTap(pressed);
}

void CmExpandableStyledPostDescription::expand()
{
    // m_shouldAnimate is set only in resizeEvent, so a call before the first layout does nothing,
    // as does one for a short body or a second call.
    if (!m_shouldAnimate || m_animation)
        return;
    if (m_readMore)
        m_readMore->hide();
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Both ends are doubles so that the steps between are fractions; with integers the progress
    // would jump from 0 to 1.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        // The new height reaches the widget through its parent's layout, which asks heightForWidth
        // again; the resize that follows at progress 1 clears m_shouldAnimate.
        updateGeometry();
    });
    m_animation->start();
}

void CmExpandableStyledPostDescription::showWhole()
{
    // Needs no earlier layout, unlike expand(): heightForWidth returns the full height from now
    // on, and the next resize hides the link if there is one.
    m_progress = 1;
    updateGeometry();
}

CmReadMoreText::CmReadMoreText(QString text, std::function<void(const QString &tag)> onTag,
                               QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_body(new TagsOnlyLabel(this))
    , m_link(new QLabel(this))
{
    setObjectName(QStringLiteral("CmReadMoreText"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    m_body->setWordWrap(true);
    m_body->setTextFormat(Qt::RichText);
    m_body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_body->setStyleSheet(TextStyle{14, 400, 20, QColor(colors::kInk)}.styleSheet());
    connect(m_body, &QLabel::linkActivated, this, [onTag](const QString &link) {
        // Undoes the percent-encoding that render() applied to the link target, so the callback
        // receives the tag as written, "#" included.
        if (onTag)
            onTag(QUrl::fromPercentEncoding(link.toUtf8()));
    });
    m_link->setStyleSheet(TextStyle{14, 700, 20, QColor(colors::kLink)}.styleSheet());
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setObjectName(QStringLiteral("CmReadMoreLink"));
    connect(m_link, &QLabel::linkActivated, this, [this](const QString &) { toggle(); });
    column->addWidget(m_body);
    column->addWidget(m_link, 0, Qt::AlignLeft);
    render();
}

void CmReadMoreText::toggle()
{
    m_expanded = !m_expanded;
    render();
}

void CmReadMoreText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The number of lines depends on the width, so the need for the link is judged again after
    // each resize.
    render();
}

void CmReadMoreText::render()
{
    QString html;
    qsizetype at = 0;
    auto matches = de::hashTagRegExp().globalMatch(m_text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        html += m_text.mid(at, match.capturedStart() - at).toHtmlEscaped();
        const QString tag = match.captured().trimmed();
        // Whatever the match holds before the trimmed tag, such as a space, is written outside the
        // link, so it is neither coloured nor tappable.
        html +=
            m_text.mid(match.capturedStart(), match.capturedLength() - tag.size()).toHtmlEscaped();
        html += QStringLiteral("<a href=\"") + QString::fromLatin1(QUrl::toPercentEncoding(tag)) +
                QStringLiteral("\" style=\"color:") + QColor(colors::kLink).name() +
                QStringLiteral("; font-weight:700; text-decoration:none;\">") +
                tag.toHtmlEscaped() + QStringLiteral("</a>");
        at = match.capturedEnd();
    }
    html += m_text.mid(at).toHtmlEscaped();
    // Replaced only after escaping, which would otherwise turn the break tags into visible text.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    m_body->setText(html);

    const int lineHeight = 20;
    const int width = qMax(1, m_body->width());
    // Three lines measure 60 and the extra 4 absorbs small differences in measuring: 64 still
    // counts as short, while four lines at 80 are cut back to 60.
    const bool long3 = m_body->heightForWidth(width) > 3 * lineHeight + 4;
    // The limit is lifted again for short text too, since a wider card may need fewer lines than
    // the one before.
    m_body->setMaximumHeight(m_expanded || !long3 ? QWIDGETSIZE_MAX : 3 * lineHeight);
    m_link->setVisible(long3);
    m_link->setText(QStringLiteral("<a href=\"more\" style=\"color:") +
                    QColor(colors::kLink).name() + QStringLiteral("; text-decoration:none;\">") +
                    (m_expanded ? i18n(QStringLiteral("cm_collapse"))
                                : QStringLiteral("… ") + i18n(QStringLiteral("cm_read_more"))) +
                    QStringLiteral("</a>"));
}

} // namespace tovra::community
