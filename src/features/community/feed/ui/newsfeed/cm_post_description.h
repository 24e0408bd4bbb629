#pragma once

#include "document_editor/core/mutable_document.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVariantAnimation;

namespace tovra::document_editor {
class SingleColumnLayoutPresenter;
class SingleColumnDocumentLayout;
} // namespace tovra::document_editor

namespace tovra::community {

/// A post's rich body drawn read-only by the editor's layout; a body taller than 60 starts
/// collapsed with " Đọc thêm    " and grows once, never collapsing again. A tap on a hashtag
/// reports the tag; any other tap goes to the widget around it.
class CmExpandableStyledPostDescription final : public QWidget
{
public:
    static constexpr int kCollapsedHeight = 60;

    CmExpandableStyledPostDescription(QList<document_editor::DocumentNodePtr> blocks,
                                      std::function<void(const QString &tag)> onTap = {},
                                      QWidget *parent = nullptr);
    ~CmExpandableStyledPostDescription() override;

    [[nodiscard]] bool shouldAnimate() const { return m_shouldAnimate; }
    [[nodiscard]] int totalHeight() const { return m_totalHeight; }
    /// Whether the reader has grown it (or it is growing).
    [[nodiscard]] bool isExpanded() const { return m_progress > 0; }
    void expand();
    /// The whole body at once, never collapsed (a picture of the post).
    void showWhole();
    /// The hashtag drawn under `point` (the "#" and its word), or an empty text.
    [[nodiscard]] QString tagAt(const QPoint &point) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(const QString &tag)> m_onTap;
    /// The tag under the press, reported when the release lands on it too.
    QString m_pressedTag;
    [[nodiscard]] int fullHeight(int width) const;

    std::unique_ptr<document_editor::MutableDocument> m_document;
    std::unique_ptr<document_editor::SingleColumnLayoutPresenter> m_presenter;
    document_editor::SingleColumnDocumentLayout *m_layout;
    QLabel *m_readMore = nullptr;
    QVariantAnimation *m_animation = nullptr;
    /// The whole text's height by width.
    mutable QHash<int, int> m_fullHeights;
    int m_totalHeight = 0;
    bool m_shouldAnimate = false;
    /// 0 collapsed, 1 expanded; in between while the expansion runs.
    double m_progress = 0;
};

/// A plain post text: hashtags bold and tappable, collapsed to three lines with "Đọc thêm",
/// expanded with "Thu gọn".
class CmReadMoreText final : public QWidget
{
public:
    CmReadMoreText(QString text, std::function<void(const QString &tag)> onTag,
                   QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void toggle();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    QString m_text;
    QLabel *m_body;
    QLabel *m_link;
    bool m_expanded = false;
};

} // namespace tovra::community
