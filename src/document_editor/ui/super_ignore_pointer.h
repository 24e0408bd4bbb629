#pragma once

#include <QWidget>

#include <functional>

namespace tovra::document_editor {

/// Placed above a document layout shown read-only: the text components below it take pointer
/// events, so a tap on a hashtag reaches `onSpanTap`. Without it text components let the
/// editor's interactors have every pointer event.
class SuperIgnorePointer final : public QWidget
{
public:
    using SpanTap = std::function<void(const QString &tag)>;

    /// Takes `documentLayout` as its child, filling it.
    SuperIgnorePointer(QWidget *documentLayout, SpanTap onSpanTap, QWidget *parent = nullptr);

    [[nodiscard]] bool ignorePointer() const { return false; }
    [[nodiscard]] const SpanTap &onSpanTap() const { return m_onSpanTap; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    SpanTap m_onSpanTap;
};

} // namespace tovra::document_editor
