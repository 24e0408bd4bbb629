#pragma once

#include <QLabel>

namespace tovra::market {

/// A description cut to a few lines with a "Read more" link, shown whole with "Read less".
class StockExpandableText final : public QLabel
{
    Q_OBJECT

public:
    explicit StockExpandableText(int collapsedLines, QWidget *parent = nullptr);

    void setFullText(const QString &text);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    [[nodiscard]] bool fits(const QString &text) const;

    int m_lines;
    QString m_text;
    bool m_expanded = false;
    int m_laidOutWidth = -1;
};

} // namespace tovra::market
