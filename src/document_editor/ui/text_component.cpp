/*
 * Lays out, measures and paints one block of attributed text, and translates between text offsets
 * and points for caret movement, selection and taps. The text is split into styled runs, the runs
 * fill a QTextLayout, and that layout is broken into lines for one width at a time. While the runs
 * are pending, a guessed height can be had from the base style alone. Geometry queries first bring
 * the layout to the widget's current width, because a height question for another width leaves the
 * lines broken differently. Offsets count UTF-16 units and mean the same in the model text and in
 * the layout.
 */
#include "document_editor/ui/text_component.h"

#include "document_editor/infrastructure/character_movement.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"
#include "document_editor/ui/super_ignore_pointer.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace tovra::document_editor {

namespace {

// Width of the mark that shows a selected empty text.
constexpr double kEmptyHighlightWidth = 5.0;

Qt::Alignment qtAlignment(std::optional<TextAlignment> align)
{
    switch (align.value_or(TextAlignment::left)) {
    case TextAlignment::center:
        return Qt::AlignHCenter;
    case TextAlignment::right:
        return Qt::AlignRight;
    case TextAlignment::justify:
        return Qt::AlignJustify;
    case TextAlignment::left:
        break;
    }
    return Qt::AlignLeft;
}

// The layout breaks lines only at line separators; "\n" keeps its one code unit.
QString displayText(const QString &text)
{
    QString display = text;
    display.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return display;
}

} // namespace

TextComponent::TextComponent(Args args, QWidget *parent) : QWidget(parent), m_args(std::move(args))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_layout.setCacheEnabled(true);
    refreshSurroundings();
    // The base style alone, for the height guessed before the text is laid out.
    m_baseStyle = blockStyle({});
}

TextComponent::~TextComponent() = default;

// While the runs are pending, new arguments only refresh the base style and drop the guessed
// height. Afterwards the runs are updated at once, and a repaint follows only if they or the
// highlight changed.
void TextComponent::setArgs(Args args)
{
    const bool sameHighlight = args.textSelection == m_args.textSelection &&
                               args.selectionColor == m_args.selectionColor &&
                               args.highlightWhenEmpty == m_args.highlightWhenEmpty;
    m_args = std::move(args);
    if (m_runsPending) {
        m_baseStyle = blockStyle({});
        m_guessWidth = -1;
        updateGeometry();
        update();
        return;
    }
    // An unchanged block is neither laid out nor painted again.
    if (applyRuns() || !sameHighlight)
        update();
}

const QTextLayout &TextComponent::textLayout() const
{
    ensureLayout(width());
    return m_layout;
}

int TextComponent::heightForWidth(int width) const
{
    ensureLayout(width);
    return int(std::ceil(m_height));
}

// Guesses the height from the average character width, without building runs or breaking lines.
// With 100 characters of 8 px, a width of 300 and one newline, 800 / 300 rounds up to 3 lines, and
// the newline makes it 4; at font size 16 and line height 1.5 that gives 4 * 24 = 96. An empty
// text still counts as one line.
int TextComponent::estimatedHeightForWidth(int width) const
{
    if (width == m_guessWidth)
        return m_guessHeight;
    const QFontMetricsF metrics(m_baseStyle.font());
    const double lineBox = m_baseStyle.lineHeight
                               ? m_baseStyle.fontSize.value_or(16.0) * *m_baseStyle.lineHeight
                               : metrics.height();
    const QString &text = m_args.text.text();
    const double advance = metrics.averageCharWidth() * double(text.size());
    const int wrapped = int(std::ceil(advance / double(std::max(width, 1))));
    const int lines = std::max(1, wrapped) + int(text.count(QLatin1Char('\n')));
    m_guessWidth = width;
    m_guessHeight = int(std::ceil(lines * lineBox));
    return m_guessHeight;
}

QSize TextComponent::sizeHint() const
{
    return QSize(width() > 0 ? width() : 200, heightForWidth(width() > 0 ? width() : 200));
}

// The nearest SuperIgnorePointer ancestor decides whether this block takes mouse events. Without
// one the widget is transparent to them, so they reach whatever lies beneath. Where events are
// taken, tracking is on because the cursor shape must follow moves made with no button pressed.
void TextComponent::refreshSurroundings()
{
    const SuperIgnorePointer *marker = nullptr;
    for (QWidget *ancestor = parentWidget(); ancestor != nullptr && marker == nullptr;
         ancestor = ancestor->parentWidget())
        marker = dynamic_cast<const SuperIgnorePointer *>(ancestor);
    m_shouldIgnorePointer = marker == nullptr || marker->ignorePointer();
    m_onSpanTap = marker != nullptr ? marker->onSpanTap() : nullptr;
    setAttribute(Qt::WA_TransparentForMouseEvents, m_shouldIgnorePointer);
    setMouseTracking(!m_shouldIgnorePointer);
}

TextStyle TextComponent::blockStyle(const AttributionSet &attributions) const
{
    // Every run is styled as its block type too.
    const QVariant blockType = m_args.metadata.value(QStringLiteral("blockType"));
    AttributionSet withBlock = attributions;
    if (blockType.metaType() == QMetaType::fromType<Attribution>())
        addToSet(withBlock, blockType.value<Attribution>());
    return (*m_args.textStyleBuilder)(withBlock);
}

void TextComponent::ensureRuns() const
{
    if (m_runsPending)
        const_cast<TextComponent *>(this)->applyRuns();
}

// Returns whether the layout was refilled. Lines are not broken here: the reset width makes
// ensureLayout do that on the next query.
bool TextComponent::applyRuns()
{
    const bool first = std::exchange(m_runsPending, false);
    const auto blockStyle = [this](const AttributionSet &attributions) {
        return this->blockStyle(attributions);
    };
    QList<TextRun> runs;
    // Equal text keeps its split into runs and only has the styles resolved again, since the style
    // builder or the block type may have changed while the text did not.
    if (!m_runs.isEmpty() && m_args.text == m_runsText) {
        runs = m_runs;
        for (TextRun &run : runs)
            run.style = blockStyle(run.attributions);
    } else {
        runs = computeTextSpan(m_args.text, blockStyle);
        m_runsText = m_args.text;
    }
    const TextStyle baseStyle = blockStyle({});
    const QString display = displayText(m_args.text.text());
    // With nothing changed, the layout and its line breaks stay valid. The first pass must go on
    // regardless: the base style was stored before the layout received its font, so an empty text
    // could look unchanged.
    if (!first && runs == m_runs && baseStyle == m_baseStyle && display == m_layout.text() &&
        m_args.textAlign == m_laidOutAlign)
        return false;
    m_runs = std::move(runs);
    m_baseStyle = baseStyle;
    m_laidOutAlign = m_args.textAlign;
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(m_runs.size());
    for (const TextRun &run : m_runs)
        formats.append(QTextLayout::FormatRange{run.start, run.length, run.style.charFormat()});
    // Newlines were swapped one for one, so run offsets taken from the model text fit the display
    // text as they are.
    m_layout.setText(display);
    m_layout.setFont(m_baseStyle.font());
    m_layout.setFormats(formats);
    QTextOption option(qtAlignment(m_args.textAlign));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layoutWidth = -1;
    m_guessWidth = -1;
    // Made for its first layout, the block's height is being asked for already.
    if (!first)
        updateGeometry();
    return true;
}

// Breaks the lines for this width unless the layout already has them. If the base style sets a
// line height, every line gets the same box, even where a run uses a larger font.
void TextComponent::ensureLayout(int width) const
{
    ensureRuns();
    width = std::max(width, 1);
    if (width == m_layoutWidth)
        return;
    m_layoutWidth = width;
    ++m_layoutPasses;
    m_lines.clear();
    // Zero: the line's own height.
    const double lineBox = m_baseStyle.lineHeight
                               ? m_baseStyle.fontSize.value_or(16.0) * *m_baseStyle.lineHeight
                               : 0.0;
    double y = 0.0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        const double natural = line.ascent() + line.descent();
        const double height = lineBox > 0.0 ? lineBox : line.height();
        // Half the leading above the glyphs, half below.
        line.setPosition(QPointF(0.0, y + (height - natural) / 2.0));
        m_lines.push_back(LineBox{y, height});
        y += height;
    }
    m_layout.endLayout();
    m_height = y;
}

int TextComponent::lineIndexFor(int offset, TextAffinity affinity) const
{
    ensureLayout(width());
    const int count = m_layout.lineCount();
    for (int i = 0; i < count; ++i) {
        const QTextLine line = m_layout.lineAt(i);
        const int start = line.textStart();
        const int end = start + line.textLength();
        if (offset == start && i > 0 && affinity == TextAffinity::upstream &&
            lineEnd(i - 1) == start)
            return i - 1;
        if (offset >= start && offset < end)
            return i;
    }
    return std::max(0, count - 1);
}

int TextComponent::lineIndexAtY(double y) const
{
    ensureLayout(width());
    for (int i = 0; i < int(m_lines.size()); ++i) {
        if (y < m_lines[size_t(i)].top + m_lines[size_t(i)].height)
            return i;
    }
    return std::max(0, int(m_lines.size()) - 1);
}

int TextComponent::lineEnd(int lineIndex) const
{
    const QTextLine line = m_layout.lineAt(lineIndex);
    const int end = line.textStart() + line.textLength();
    if (end > 0 && end <= m_layout.text().size() &&
        m_layout.text().at(end - 1) == QChar::LineSeparator)
        return end - 1;
    return end;
}

// Finds the caret position nearest to x in the line. The end of a soft-wrapped line is also the
// start of the next one, so it is marked upstream; otherwise lineIndexFor would put the caret one
// line lower.
TextNodePosition TextComponent::positionInLine(int lineIndex, double x) const
{
    const QTextLine line = m_layout.lineAt(lineIndex);
    int offset = line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    const int end = lineEnd(lineIndex);
    offset = std::clamp(offset, line.textStart(), end);
    const bool softWrapEnd =
        lineIndex < m_layout.lineCount() - 1 && end == line.textStart() + line.textLength();
    return TextNodePosition{offset, softWrapEnd && offset == end ? TextAffinity::upstream
                                                                 : TextAffinity::downstream};
}

const TextNodePosition &TextComponent::requireText(const NodePosition &position)
{
    const TextNodePosition *text = asText(position);
    if (text == nullptr)
        throw EditorException(
            QStringLiteral("Expected nodePosition of type TextPosition but received: ") +
            toString(position));
    return *text;
}

NodePosition TextComponent::getBeginningPosition() const
{
    return TextNodePosition{0};
}

NodePosition TextComponent::getEndPosition() const
{
    return TextNodePosition{textLength()};
}

NodePosition TextComponent::getBeginningPositionNearX(double x) const
{
    ensureLayout(width());
    return positionInLine(0, x);
}

NodePosition TextComponent::getEndPositionNearX(double x) const
{
    ensureLayout(width());
    return positionInLine(std::max(0, m_layout.lineCount() - 1), x);
}

// The result does not keep an upstream affinity. At a soft wrap the offset steps back by one
// instead: a point to the right of a first line covering 0 to 6 gives 5, which is still on that
// line, and not 6, which downstream belongs to the next.
NodePosition TextComponent::getPositionAtOffset(const QPointF &offset) const
{
    ensureLayout(width());
    TextNodePosition position = positionInLine(lineIndexAtY(offset.y()), offset.x());
    if (position.affinity == TextAffinity::upstream && position.offset < textLength())
        position.offset -= 1;
    position.affinity = TextAffinity::downstream;
    return position;
}

QPointF TextComponent::getOffsetForPosition(const NodePosition &position) const
{
    const TextNodePosition &text = requireText(position);
    const int index = lineIndexFor(text.offset, text.affinity);
    const int offset = std::clamp(text.offset, 0, textLength());
    return QPointF(m_layout.lineAt(index).cursorToX(offset), m_lines[size_t(index)].top);
}

QRectF TextComponent::getRectForPosition(const NodePosition &position) const
{
    const QPointF point = getOffsetForPosition(position);
    const TextNodePosition &text = requireText(position);
    const LineBox &box = m_lines[size_t(lineIndexFor(text.offset, text.affinity))];
    return QRectF(point.x(), point.y(), 0.0, box.height);
}

std::optional<NodePosition> TextComponent::movePositionUp(const NodePosition &position) const
{
    const TextNodePosition *text = asText(position);
    if (text == nullptr || text->offset < 0 || text->offset > textLength())
        return std::nullopt;
    const auto up = getPositionOneLineUp(*text);
    return up ? std::optional<NodePosition>(*up) : std::nullopt;
}

std::optional<NodePosition> TextComponent::movePositionDown(const NodePosition &position) const
{
    const TextNodePosition *text = asText(position);
    if (text == nullptr || text->offset < 0 || text->offset > textLength())
        return std::nullopt;
    const auto down = getPositionOneLineDown(*text);
    return down ? std::optional<NodePosition>(*down) : std::nullopt;
}

// An offset at 0 or outside the text, or a position of another node type, gives no result, while a
// failed search for the previous character or word gives back the position unchanged.
std::optional<NodePosition>
TextComponent::movePositionLeft(const NodePosition &position,
                                const std::optional<MovementModifier> &movementModifier) const
{
    const TextNodePosition *text = asText(position);
    if (text == nullptr || text->offset <= 0 || text->offset > textLength())
        return std::nullopt;
    if (movementModifier == MovementModifier::line())
        return getPositionAtStartOfLine(*text);
    const std::optional<int> moved =
        movementModifier == MovementModifier::word()
            ? moveOffsetUpstreamByWord(getAllText(), text->offset)
            : moveOffsetUpstreamByCharacter(getAllText(), text->offset);
    return moved ? NodePosition(TextNodePosition{*moved}) : position;
}

std::optional<NodePosition>
TextComponent::movePositionRight(const NodePosition &position,
                                 const std::optional<MovementModifier> &movementModifier) const
{
    const TextNodePosition *text = asText(position);
    if (text == nullptr || text->offset < 0 || text->offset >= textLength())
        return std::nullopt;
    if (movementModifier == MovementModifier::line()) {
        // With a soft-wrapped first line covering 0 to 6, the end 6 becomes 5; a line closed by a
        // newline, or the last line, keeps its end.
        const TextNodePosition end = getPositionAtEndOfLine(*text);
        // At a soft wrap the line's end is the next line's start: stay on this line.
        if (end.offset != textLength() && getAllText().at(end.offset) != QLatin1Char('\n'))
            return TextNodePosition{end.offset - 1};
        return end;
    }
    const std::optional<int> moved =
        movementModifier == MovementModifier::word()
            ? moveOffsetDownstreamByWord(getAllText(), text->offset)
            : moveOffsetDownstreamByCharacter(getAllText(), text->offset);
    return moved ? NodePosition(TextNodePosition{*moved}) : position;
}

TextNodePosition TextComponent::getPositionAtStartOfLine(const TextNodePosition &position) const
{
    const int index = lineIndexFor(position.offset, position.affinity);
    return TextNodePosition{m_layout.lineAt(index).textStart()};
}

TextNodePosition TextComponent::getPositionAtEndOfLine(const TextNodePosition &position) const
{
    const int index = lineIndexFor(position.offset, position.affinity);
    const QTextLine line = m_layout.lineAt(index);
    const int end = lineEnd(index);
    const bool softWrap =
        index < m_layout.lineCount() - 1 && end == line.textStart() + line.textLength();
    return TextNodePosition{end, softWrap ? TextAffinity::upstream : TextAffinity::downstream};
}

// Takes x afresh from the current caret and remembers no column: going up into a shorter line
// lands at that line's end, and the next step starts from there.
std::optional<TextNodePosition>
TextComponent::getPositionOneLineUp(const TextNodePosition &position) const
{
    const int index = lineIndexFor(position.offset, position.affinity);
    if (index == 0)
        return std::nullopt;
    const double x = m_layout.lineAt(index).cursorToX(position.offset);
    return positionInLine(index - 1, x);
}

std::optional<TextNodePosition>
TextComponent::getPositionOneLineDown(const TextNodePosition &position) const
{
    const int index = lineIndexFor(position.offset, position.affinity);
    if (index >= m_layout.lineCount() - 1)
        return std::nullopt;
    const double x = m_layout.lineAt(index).cursorToX(position.offset);
    return positionInLine(index + 1, x);
}

// Selects the segment between the word boundaries around the offset. In "foo bar", offset 1 gives
// 0 to 3, and offset 3 gives 3 to 4, the space, because an offset on a boundary takes the segment
// after it.
TextNodeSelection TextComponent::getWordSelectionAt(const TextNodePosition &position) const
{
    const QString &text = getAllText();
    const int offset = std::clamp(position.offset, 0, textLength());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(offset);
    int end = finder.toNextBoundary();
    if (end < 0)
        end = textLength();
    finder.setPosition(offset);
    int start = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
    // Start and end meet only at the end of the text, where the last segment is taken instead:
    // offset 7 of "foo bar" gives 4 to 7.
    if (start == end && offset > 0) {
        finder.setPosition(offset);
        start = finder.toPreviousBoundary();
    }
    return TextNodeSelection{std::max(start, 0), end};
}

// Selects the text between the newlines around the position, leaving them out: in "ab\ncd" offset
// 4 gives 3 to 5, and offset 2, the newline itself, gives 0 to 2.
TextNodeSelection
TextComponent::getContiguousTextSelectionAt(const TextNodePosition &position) const
{
    const QString &text = getAllText();
    const int length = textLength();
    if (length == 0)
        return TextNodeSelection{};
    const int p = std::clamp(std::min(position.offset, length - 1), 0, length - 1);
    int start = p;
    while (start > 0 && text.at(start - 1) != QLatin1Char('\n'))
        --start;
    int end = p;
    while (end < length && text.at(end) != QLatin1Char('\n'))
        ++end;
    return TextNodeSelection{start, end};
}

// The returned pointer leads into m_runs and is good only until the runs are built again.
const TextRun *TextComponent::runAt(const QPointF &point) const
{
    ensureLayout(width());
    const int index = lineIndexAtY(point.y());
    const int offset = m_layout.lineAt(index).xToCursor(point.x(), QTextLine::CursorOnCharacter);
    for (const TextRun &run : m_runs) {
        if (offset >= run.start && offset < run.start + run.length)
            return &run;
    }
    return nullptr;
}

// A parent change is announced only to the widget that was itself moved. If an ancestor was moved
// instead, the marker is looked up again at the next show.
bool TextComponent::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        refreshSurroundings();
    return QWidget::event(event);
}

void TextComponent::paintEvent(QPaintEvent *)
{
    editorLog(kLayoutLogger, LogLevel::finer,
              QStringLiteral("Building a TextComponent with key: ") +
                  QString::number(quintptr(this), 16));
    ensureLayout(width());
    // A block placed at a guessed height tells the column its real one once it is drawn.
    if (int(std::ceil(m_height)) != height())
        updateGeometry();
    QPainter painter(this);
    QList<QTextLayout::FormatRange> selections;
    const auto &selection = m_args.textSelection;
    if (selection && selection->isValid() && !selection->isCollapsed()) {
        QTextCharFormat highlight;
        highlight.setBackground(m_args.selectionColor);
        selections.append(QTextLayout::FormatRange{
            selection->start(), selection->end() - selection->start(), highlight});
    }
    // An empty text has no characters to highlight, so a narrow strip marks it, for a collapsed
    // selection too.
    if (selection && selection->isValid() && m_args.highlightWhenEmpty && textLength() == 0 &&
        !m_lines.empty())
        painter.fillRect(QRectF(0.0, 0.0, kEmptyHighlightWidth, m_lines.front().height),
                         m_args.selectionColor);
    m_layout.draw(&painter, QPointF(0.0, 0.0), selections);
}

// Only a hashtag run keeps the press; any other press is ignored and goes on to the parent widget.
// A hashtag press is accepted even when no callback is set.
void TextComponent::mousePressEvent(QMouseEvent *event)
{
    const TextRun *run = runAt(event->position());
    if (run == nullptr || !run->hashtag) {
        event->ignore();
        return;
    }
    if (m_onSpanTap)
        m_onSpanTap(*run->hashtag);
    event->accept();
}

void TextComponent::mouseMoveEvent(QMouseEvent *event)
{
    const TextRun *run = runAt(event->position());
    setCursor(run != nullptr && run->hashtag ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->ignore();
}

} // namespace tovra::document_editor
