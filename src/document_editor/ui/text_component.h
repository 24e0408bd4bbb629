#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_layout.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_view_models.h"
#include "document_editor/infrastructure/compute_text_span.h"

#include <QColor>
#include <QTextLayout>
#include <QVariantMap>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace tovra::document_editor {

/// Draws one attributed text and answers in character offsets. The text layout is cached by
/// value: a new configuration with the same runs, alignment and width is not laid out again.
class TextComponent final : public QWidget, public DocumentComponent, public TextComposable
{
public:
    struct Args
    {
        AttributedText text;
        std::optional<TextAlignment> textAlign;
        TextDirection textDirection = TextDirection::ltr;
        TextStyleBuilder textStyleBuilder = noStyleBuilder();
        QVariantMap metadata;
        std::optional<TextNodeSelection> textSelection;
        QColor selectionColor = Qt::transparent;
        bool highlightWhenEmpty = false;
    };

    explicit TextComponent(Args args, QWidget *parent = nullptr);
    ~TextComponent() override;

    void setArgs(Args args);
    [[nodiscard]] const Args &args() const { return m_args; }
    [[nodiscard]] const QTextLayout &textLayout() const;
    /// How many times the text has been laid out; the cache's witness.
    [[nodiscard]] int layoutPassCount() const { return m_layoutPasses; }
    [[nodiscard]] bool shouldIgnorePointer() const { return m_shouldIgnorePointer; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

    // DocumentComponent
    [[nodiscard]] std::optional<NodePosition>
    movePositionLeft(const NodePosition &position,
                     const std::optional<MovementModifier> &movementModifier) const override;
    [[nodiscard]] std::optional<NodePosition>
    movePositionRight(const NodePosition &position,
                      const std::optional<MovementModifier> &movementModifier) const override;
    [[nodiscard]] std::optional<NodePosition>
    movePositionUp(const NodePosition &position) const override;
    [[nodiscard]] std::optional<NodePosition>
    movePositionDown(const NodePosition &position) const override;
    [[nodiscard]] NodePosition getBeginningPosition() const override;
    [[nodiscard]] NodePosition getEndPosition() const override;
    [[nodiscard]] NodePosition getBeginningPositionNearX(double x) const override;
    [[nodiscard]] NodePosition getEndPositionNearX(double x) const override;
    /// Throws `EditorException` for a position that is not a text position.
    [[nodiscard]] QPointF getOffsetForPosition(const NodePosition &position) const override;
    [[nodiscard]] NodePosition getPositionAtOffset(const QPointF &offset) const override;
    [[nodiscard]] QRectF getRectForPosition(const NodePosition &position) const override;

    // TextComposable
    [[nodiscard]] TextNodeSelection
    getWordSelectionAt(const TextNodePosition &position) const override;
    [[nodiscard]] TextNodeSelection
    getContiguousTextSelectionAt(const TextNodePosition &position) const override;
    [[nodiscard]] TextNodePosition
    getPositionAtStartOfLine(const TextNodePosition &position) const override;
    [[nodiscard]] TextNodePosition
    getPositionAtEndOfLine(const TextNodePosition &position) const override;
    [[nodiscard]] std::optional<TextNodePosition>
    getPositionOneLineUp(const TextNodePosition &position) const override;
    [[nodiscard]] std::optional<TextNodePosition>
    getPositionOneLineDown(const TextNodePosition &position) const override;
    [[nodiscard]] QString getAllText() const override { return m_args.text.text(); }

    /// Whether the text is laid out at `width`, so that its height costs nothing more.
    [[nodiscard]] bool isLaidOutAt(int width) const { return std::max(width, 1) == m_layoutWidth; }
    /// The height the text would take at `width`, guessed from its length without shaping it.
    [[nodiscard]] int estimatedHeightForWidth(int width) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct LineBox
    {
        double top = 0.0;
        double height = 0.0;
    };

    void refreshSurroundings();
    /// Whether the runs changed, so that the text must be laid out again.
    bool applyRuns();
    /// The runs of a block not yet laid out are made when it first is.
    void ensureRuns() const;
    [[nodiscard]] TextStyle blockStyle(const AttributionSet &attributions) const;
    void ensureLayout(int width) const;
    [[nodiscard]] int textLength() const { return m_args.text.length(); }
    [[nodiscard]] int lineIndexFor(int offset, TextAffinity affinity) const;
    [[nodiscard]] int lineIndexAtY(double y) const;
    [[nodiscard]] int lineEnd(int lineIndex) const;
    [[nodiscard]] TextNodePosition positionInLine(int lineIndex, double x) const;
    [[nodiscard]] const TextRun *runAt(const QPointF &point) const;
    [[nodiscard]] static const TextNodePosition &requireText(const NodePosition &position);

    Args m_args;
    // The runs' bounds depend on the text alone: an equal text is only restyled.
    AttributedText m_runsText;
    QList<TextRun> m_runs;
    TextStyle m_baseStyle;
    std::optional<TextAlignment> m_laidOutAlign;
    mutable QTextLayout m_layout;
    // Made at the first layout: a long document opens without styling what no one has seen.
    bool m_runsPending = true;
    mutable std::vector<LineBox> m_lines;
    mutable int m_layoutWidth = -1;
    mutable double m_height = 0.0;
    mutable int m_layoutPasses = 0;
    mutable int m_guessWidth = -1;
    mutable int m_guessHeight = 0;
    bool m_shouldIgnorePointer = true;
    std::function<void(const QString &)> m_onSpanTap;
};

} // namespace tovra::document_editor
