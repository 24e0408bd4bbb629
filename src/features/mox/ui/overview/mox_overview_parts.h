#pragma once

#include "features/mox/data/mox_records.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace tovra::mox {

enum class MoxColumnPosition : quint8 { header, center, footer };
enum class MoxRowPosition : quint8 { start, end };

/// One cell of the prize table.
struct MoxPrizeItem
{
    QString text;
    MoxColumnPosition column = MoxColumnPosition::center;
    MoxRowPosition row = MoxRowPosition::start;
    bool highlighted = false;

    bool operator==(const MoxPrizeItem &) const = default;
};

/// The prize table's cells row by row, the heading first: a row whose title is the last
/// prize's closes the table, the first three rows are highlighted.
[[nodiscard]] QList<std::pair<MoxPrizeItem, MoxPrizeItem>>
moxPrizeRows(const QList<MoxPrizeConfig> &prizes);

/// "Thể lệ cuộc thi": the rules' rich text, 40 % of its height until expanded.
class MoxRuleView final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxRuleView(const QString &html, QWidget *parent = nullptr);

    [[nodiscard]] bool canReadMore() const;
    void toggle();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_card = nullptr;
    QLabel *m_text = nullptr;
    QWidget *m_strip = nullptr;
    QLabel *m_more = nullptr;
    QVariantAnimation *m_height = nullptr;
};

/// The card that opens the full terms and conditions.
class RuleOverview final : public QWidget
{
    Q_OBJECT

public:
    explicit RuleOverview(QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

/// "Giải thưởng": the prize table of the configuration.
class MoxPrizeView final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxPrizeView(const QList<MoxPrizeConfig> &prizes, QWidget *parent = nullptr);
};

/// One cell of the prize table.
class MoxDataCell final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxDataCell(MoxPrizeItem item, QWidget *parent = nullptr);

    [[nodiscard]] const MoxPrizeItem &item() const { return m_item; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MoxPrizeItem m_item;
};

} // namespace tovra::mox
