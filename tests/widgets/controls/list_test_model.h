/*
 * Feeds the list view tests: the model hands out numbered texts by index, and a row widget reads
 * its text through the index it is bound to and shows it in a label.
 */
#pragma once

#include <QAbstractListModel>
#include <QLabel>

#include "widgets/lists/virtual_list_view.h"

namespace tovra::test {

/// A list of texts; `setText` changes one row as a live price update would.
class TextListModel final : public QAbstractListModel
{
public:
    explicit TextListModel(int rows)
    {
        for (int i = 0; i < rows; ++i)
            m_texts.append(QStringLiteral("row %1").arg(i));
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The list is flat, so a valid parent, which would be one of its rows, has no children.
        return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_texts.at(index.row());
    }

    void setText(int row, const QString &text)
    {
        // The row must already exist. The text is stored before the signal, so a slot that reads
        // the row back gets the new one.
        m_texts[row] = text;
        Q_EMIT dataChanged(index(row), index(row));
    }

    void append(int count)
    {
        const int from = static_cast<int>(m_texts.size());
        // Must precede the change to the texts. The last row is inclusive: adding 5 to 200 rows
        // announces 200 to 204, so count has to be at least 1.
        beginInsertRows({}, from, from + count - 1);
        for (int i = 0; i < count; ++i)
            m_texts.append(QStringLiteral("row %1").arg(from + i));
        endInsertRows();
    }

private:
    QStringList m_texts;
};

/// A row that shows the text and counts its binds.
class TextRow final : public VirtualListRow
{
public:
    explicit TextRow(QWidget *parent) : VirtualListRow(parent), m_label(new QLabel(this))
    {
        m_label->setGeometry(16, 0, 300, 40);
    }

    void bind(const QModelIndex &index) override
    {
        ++binds;
        row = index.row();
        m_label->setText(index.data().toString());
    }

    [[nodiscard]] QString text() const { return m_label->text(); }

    int binds = 0;
    // Stays -1 until the first bind.
    int row = -1;

private:
    QLabel *m_label;
};

} // namespace tovra::test
