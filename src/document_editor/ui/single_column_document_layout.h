#pragma once

#include "document_editor/core/document_layout.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"

#include <QHash>
#include <QWidget>

#include <vector>

namespace tovra::document_editor {

/// Draws the presenter's view model as one column of block controls and answers where
/// positions are. A changed block is rebuilt alone; the column is rebuilt only when blocks are
/// added or removed, and every surviving block keeps its control. The controls sit in pages of
/// consecutive blocks, so that painting a caret or a block walks the pages and one page's
/// blocks rather than every block, and blocks that only move down or up move by their page.
class SingleColumnDocumentLayout final : public QWidget, public DocumentLayout
{
public:
    SingleColumnDocumentLayout(SingleColumnLayoutPresenter &presenter,
                               ComponentBuilders componentBuilders, QWidget *parent = nullptr);
    ~SingleColumnDocumentLayout() override;

    /// Moves the listener to `presenter`; no update is requested.
    void setPresenter(SingleColumnLayoutPresenter &presenter, ComponentBuilders componentBuilders);
    /// The block control of a node, for tests and overlays; null when it has none.
    [[nodiscard]] QWidget *blockControl(const QString &nodeId) const;
    [[nodiscard]] QRectF blockRect(const QString &nodeId) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

    [[nodiscard]] const DocumentComponent *
    getComponentByNodeId(const QString &nodeId) const override;
    [[nodiscard]] std::optional<QRectF>
    getRectForPosition(const DocumentPosition &position) const override;
    [[nodiscard]] std::optional<DocumentPosition>
    getDocumentPositionNearestToOffset(const QPointF &offset) const override;
    [[nodiscard]] std::optional<DocumentSelection>
    getDocumentSelectionInRegion(const QPointF &baseOffset,
                                 const QPointF &extentOffset) const override;
    [[nodiscard]] std::optional<DocumentPosition> findLastSelectablePosition() const override;
    [[nodiscard]] QPointF
    getDocumentOffsetFromAncestorOffset(const QPointF &offset,
                                        const QWidget *ancestor = nullptr) const override;
    [[nodiscard]] QPointF
    getAncestorOffsetFromDocumentOffset(const QPointF &offset,
                                        const QWidget *ancestor) const override;
    [[nodiscard]] QPointF getGlobalOffsetFromDocumentOffset(const QPointF &offset) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Block
    {
        QString nodeId;
        ComponentKey key;
        QWidget *control = nullptr;
        ComponentViewModelPtr viewModel;
        bool placed = false;
        // Placed at a guessed height: measured once drawn or asked where a position is.
        bool guessed = false;
        // A text block changes height only when drawn or rebuilt; any other may by itself.
        bool sizesItself = false;
        // The page its control sits in, and that page's place in m_pages.
        QWidget *page = nullptr;
        int pageIndex = 0;
    };

    struct Page
    {
        QWidget *widget = nullptr;
        int first = 0;
        int last = -1;
    };

    void listenTo(SingleColumnLayoutPresenter &presenter);
    void onViewModelChange(const QStringList &added, const QStringList &changed,
                           const QStringList &removed);
    void rebuildColumn();
    /// Replaces the blocks of `splice` alone: the blocks after it keep their controls and
    /// pages and move with them. False, having changed nothing, when the column is not the
    /// view model the splice started from.
    bool spliceColumn(const BlockSplice &splice, const QStringList &changed);
    void rebuildBlock(Block &block);
    /// Groups the blocks' controls into pages of consecutive blocks, each at most twice
    /// kPageBlocks long, and drops the pages left empty; gives the first block of a page that
    /// changed.
    int repage();
    [[nodiscard]] QWidget *newPage();
    /// Moves the pages from `page` down by `delta`, with the tops of their blocks.
    void shiftPagesFrom(int page, double delta);
    /// Places the blocks from `first` down; `last` is the last one that changed.
    void placeBlocks(int first, int last);
    [[nodiscard]] int columnHeight(int width) const;
    /// Where blocks start being placed at a guessed height: a document far longer than the
    /// screen opens without laying out what no one has seen yet.
    [[nodiscard]] double guessBelow() const;

    /// The blocks whose height may have changed since they were placed: those on screen, those
    /// asked about and those that size themselves.
    [[nodiscard]] std::vector<int> blocksToMeasure() const;
    void noteSelfSizing();
    void noteAsked(int index) const;
    /// The part of the layout its ancestors leave in view.
    [[nodiscard]] QRect visibleRect() const;

    [[nodiscard]] const Block *blockOf(const QString &nodeId) const;
    [[nodiscard]] std::optional<QRectF> componentRect(const ComponentKey &key) const;
    [[nodiscard]] NodePosition nodePositionForComponentOffset(const DocumentComponent &component,
                                                              const QRectF &rect,
                                                              const QPointF &offset) const;

    SingleColumnLayoutPresenter *m_presenter;
    ComponentBuilders m_componentBuilders;
    SingleColumnLayoutPresenter::ListenerHandle m_presenterListener;
    static constexpr int kPageBlocks = 64;
    std::vector<Block> m_blocks;
    std::vector<Page> m_pages;
    QHash<QString, int> m_blockIndexByNodeId;
    // Where each block starts, and the column's bottom last, as last placed at m_placedWidth.
    std::vector<double> m_blockTops;
    int m_placedWidth = -1;
    int m_placedHeight = 0;
    std::vector<int> m_selfSizingBlocks;
    // Blocks whose components were asked about since the last layout request.
    mutable std::vector<int> m_askedBlocks;
};

} // namespace tovra::document_editor
