/*
 * Draws a tabbed emoji panel from a fixed table of code point ranges. A category's position in the
 * table is also the id of its tab button, so a tab click leads straight to showCategory(), which
 * builds a new grid and swaps it into the scroll area. m_category starts at -1, which makes the
 * constructor's first showCategory(0) count as a change and fill the panel.
 */
#include "features/watch_list/ui/widgets/emoji_picker.h"

#include "widgets/theme/theme_model.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <utility>
#include <vector>

namespace tovra::watch_list {

namespace {

using CodeRange = std::pair<char32_t, char32_t>;

/// Each category as ranges of code points that the colour emoji font draws as one emoji.
struct EmojiCategory
{
    // Both ends belong to a range: {0x26BD, 0x26BE} gives two emoji.
    std::vector<CodeRange> ranges;
};

// The order matters twice: a category's position is its tab id, and the first code point of its
// first range becomes the tab's label. Putting another range first therefore changes the label
// too.
const std::array<EmojiCategory, 7> &emojiCategories()
{
    static const std::array<EmojiCategory, 7> categories{{
        {{{0x1F600, 0x1F64F}}},                                       // faces
        {{{0x1F400, 0x1F43E}, {0x1F980, 0x1F9AE}}},                   // animals
        {{{0x1F345, 0x1F37F}, {0x1F950, 0x1F96F}}},                   // food
        {{{0x1F3A0, 0x1F3CA}, {0x26BD, 0x26BE}, {0x1F94A, 0x1F94F}}}, // activities
        {{{0x1F680, 0x1F6C5}}},                                       // travel
        {{{0x1F4A1, 0x1F4FC}}},                                       // objects
        {{{0x1F493, 0x1F49F}, {0x2648, 0x2653}, {0x1F534, 0x1F53D}}}, // symbols
    }};
    return categories;
}

// Expands the ranges in table order. The animals give 63 emoji from the first range and 47 from
// the second, 110 in all. Code points above 0xFFFF take two QChars, so entries must be handled as
// strings and not as single characters.
QStringList emojiOf(const EmojiCategory &category)
{
    QStringList emoji;
    for (const auto &[first, last] : category.ranges)
        for (char32_t code = first; code <= last; ++code)
            emoji.append(QString::fromUcs4(&code, 1));
    return emoji;
}

QFont emojiFont(int pixelSize)
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

EmojiPicker::EmojiPicker(std::function<void(const QString &emoji)> onChosen, QWidget *parent)
    : QWidget(parent), m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("EmojiPicker"));
    setFixedHeight(kHeight);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    int index = 0;
    for (const EmojiCategory &category : emojiCategories()) {
        auto *tab = new QToolButton;
        tab->setCheckable(true);
        tab->setAutoRaise(true);
        tab->setText(emojiOf(category).value(0));
        tab->setFont(emojiFont(18));
        // The chosen category is underlined in the primary colour; the others are greyed.
        tab->setStyleSheet(QStringLiteral("QToolButton { border: none; border-bottom: 2px solid"
                                          " transparent; padding: 4px; color: %2; }"
                                          " QToolButton:checked { border-bottom-color: %1; }")
                               .arg(theme.primaryColor.name(), theme.disabledColor.name()));
        // The id is given explicitly so that it equals the table index; showCategory() relies on
        // this when it looks the button up.
        m_tabs->addButton(tab, index++);
        tabs->addWidget(tab, 1);
    }
    column->addLayout(tabs);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    column->addWidget(m_scroll, 1);
    connect(m_tabs, &QButtonGroup::idClicked, this, &EmojiPicker::showCategory);
    // Has to come last, since it uses both the tab buttons and the scroll area.
    showCategory(0);
}

int EmojiPicker::categoryCount() const
{
    return int(emojiCategories().size());
}

void EmojiPicker::showCategory(int index)
{
    // Besides refusing bad indexes, this keeps a click on the current tab from rebuilding the
    // grid.
    if (index < 0 || index >= categoryCount() || index == m_category)
        return;
    m_category = index;
    // Needed when the call does not come from a tab click. setChecked() emits no click, so it does
    // not lead back here through idClicked.
    m_tabs->button(index)->setChecked(true);
    auto *grid = new QWidget;
    auto *cells = new QGridLayout(grid);
    cells->setSpacing(0);
    cells->setContentsMargins(4, 4, 4, 4);
    const QStringList emoji = emojiOf(emojiCategories()[std::size_t(index)]);
    for (int i = 0; i < emoji.size(); ++i) {
        auto *cell = new QToolButton;
        cell->setObjectName(QStringLiteral("emojiCell"));
        cell->setAutoRaise(true);
        cell->setText(emoji[i]);
        // The glyph is 32 * 3 / 4 = 24 pixels high inside a cell of 32 + 12 = 44 pixels.
        cell->setFont(emojiFont(kEmojiSize * 3 / 4));
        cell->setFixedSize(kEmojiSize + 12, kEmojiSize + 12);
        const QString chosen = emoji[i];
        connect(cell, &QToolButton::clicked, this, [this, chosen] {
            if (m_onChosen)
                m_onChosen(chosen);
        });
        // Fills row by row: with 7 columns, item 9 goes to row 1, column 2.
        cells->addWidget(cell, i / kColumns, i % kColumns);
    }
    m_scroll->setWidget(grid); // the scroll area deletes the previous grid
}

QStringList EmojiPicker::shownEmoji() const
{
    // The index is valid once the constructor has run, because it selects category 0 and
    // showCategory() refuses anything out of range.
    return emojiOf(emojiCategories()[std::size_t(m_category)]);
}

} // namespace tovra::watch_list
