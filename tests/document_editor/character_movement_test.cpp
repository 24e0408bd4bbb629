/*
 * Checks caret stepping by character and by word over plain strings, and the helpers that find
 * character bounds and paragraph direction. Offsets count UTF-16 code units, while a step covers a
 * whole visible character, so an emoji sequence is crossed in one move. Moves return no value when
 * there is nowhere to go and throw for an offset outside the text.
 */
#include "document_editor/default_editor/text_tools.h"
#include "document_editor/infrastructure/character_movement.h"
#include "document_editor/infrastructure/editor_exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace tovra::document_editor {
namespace {

// Man, woman, girl, boy joined by zero-width joiners: 11 code units, one character.
const QString kFamily = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                                          "\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6");

using Move = std::function<std::optional<int>(const QString &, int)>;

// An empty expected value means the caret is already at that end of the text, which is different
// from a bad offset.
struct MoveCase
{
    const char *name;
    Move move;
    QString text;
    int offset;
    std::optional<int> expected;
};

TEST(CharacterMovement, StepsByCharacterAndWord)
{
    // The emoji spans offsets 1 to 12 here, with "a" before it and "b" after it.
    const QString family = QStringLiteral("a") + kFamily + QStringLiteral("b");
    // A word move first skips separators, then the word behind them: in "ab ,. cd", 2 goes right
    // to 8 and 6 goes left to 0. A line feed is not a separator, so "ab\ncd" is crossed in one
    // move. An offset inside the emoji acts as if it were the emoji's start, 1: from 4, left gives
    // 0 and right gives 12.
    const QList<MoveCase> cases = {
        {"word right from 0", moveOffsetDownstreamByWord, "hello world", 0, 5},
        {"word right from 5", moveOffsetDownstreamByWord, "hello world", 5, 11},
        {"word left from 11", moveOffsetUpstreamByWord, "hello world", 11, 6},
        {"word left from 6", moveOffsetUpstreamByWord, "hello world", 6, 0},
        {"apostrophe separates", moveOffsetDownstreamByWord, "can't", 0, 3},
        {"after the apostrophe", moveOffsetDownstreamByWord, "can't", 3, 5},
        {"separators skipped with the next word", moveOffsetDownstreamByWord, "ab ,. cd", 2, 8},
        {"separators skipped with the previous word", moveOffsetUpstreamByWord, "ab ,. cd", 6, 0},
        {"only separators", moveOffsetDownstreamByWord, " ,;", 0, 3},
        {"line feed is a word character", moveOffsetDownstreamByWord, "ab\ncd", 0, 5},
        {"word right at the end", moveOffsetDownstreamByWord, "ab", 2, std::nullopt},
        {"word left at 0", moveOffsetUpstreamByWord, "ab", 0, std::nullopt},
        {"character left at 0", moveOffsetUpstreamByCharacter, "ab", 0, std::nullopt},
        {"character right at the end", moveOffsetDownstreamByCharacter, "ab", 2, std::nullopt},
        {"over a family emoji", moveOffsetDownstreamByCharacter, family, 1, 12},
        {"back over a family emoji", moveOffsetUpstreamByCharacter, family, 12, 1},
        {"from inside an emoji, left", moveOffsetUpstreamByCharacter, family, 4, 0},
        {"from inside an emoji, right", moveOffsetDownstreamByCharacter, family, 4, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.move(c.text, c.offset), c.expected);
    }
}

// The offset may equal the length, which the table treats as the end of the text; one more than
// that throws.
TEST(CharacterMovement, OffsetsOutsideTheTextThrow)
{
    try {
        (void)moveOffsetDownstreamByCharacter("abc", 4);
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Index '4' is out of string range. Length: 3"));
    }
    EXPECT_THROW((void)moveOffsetUpstreamByWord("abc", -1), EditorException);
}

TEST(TextTools, CharacterBoundsAndDirection)
{
    const QString text = QStringLiteral("a") + kFamily;
    // The start bound belongs to the character that ends at the offset, so 12 leads back to 1; the
    // end bound belongs to the one that begins there, so 1 leads to 12. At the ends of the text
    // both return the offset itself, where the move functions return nothing.
    EXPECT_EQ(getCharacterStartBounds(text, 12), 1);
    EXPECT_EQ(getCharacterEndBounds(text, 1), 12);
    EXPECT_EQ(getCharacterStartBounds(text, 0), 0);
    EXPECT_EQ(getCharacterEndBounds(text, 12), 12);
    // Text made only of spaces falls back to left-to-right, and leading spaces do not keep a
    // right-to-left text from being recognised.
    EXPECT_EQ(getParagraphDirection("   "), TextDirection::ltr);
    EXPECT_EQ(getParagraphDirection(QString::fromUtf8("  \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D")),
              TextDirection::rtl);
    EXPECT_EQ(getParagraphDirection(QString::fromUtf8("1 \xD9\x85\xD8\xB1")), TextDirection::ltr);
}

} // namespace
} // namespace tovra::document_editor
