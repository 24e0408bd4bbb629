#pragma once

#include <QMargins>
#include <QScrollArea>

class QVBoxLayout;

namespace tovra {

/// The scrolling body of a page: no frame, no horizontal scrolling, the page's background showing
/// through, and a column that is as wide as the page and scrolls only as far as its content.
class ScrollPage : public QScrollArea
{
    Q_OBJECT

public:
    struct Args
    {
        QMargins margins;
        int spacing = 0;
    };

    explicit ScrollPage(Args args, QWidget *parent = nullptr);

    /// The column's widget and its layout, to which pages add their parts; no layout when the
    /// page set a content without a vertical column.
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }
    /// Replaces the content by `content` (pages that rebuild theirs); the page takes it.
    void setContent(QWidget *content);

private:
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
};

} // namespace tovra
