#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tovra::test {

/// What a person reads in `root` as built: labels, buttons, tabs, fields' texts and
/// placeholders, and the names drawn controls give themselves; hidden parts are left out.
[[nodiscard]] QStringList shownTexts(const QWidget &root);

/// Whether `text` holds a letter only Vietnamese writes; the đồng's sign after a figure is no
/// word.
[[nodiscard]] bool looksVietnamese(const QString &text);

/// One screen of a feature, built afresh for each language.
struct LanguageCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> build;
};

/// Builds each case with English chosen and then with Vietnamese, and fails on a Vietnamese
/// text in English or a screen with no Vietnamese at all in Vietnamese. Leaves Vietnamese
/// chosen. When pictures are asked for, each English screen is also saved as it shows in the
/// phone-sized window.
void expectBothLanguages(const std::vector<LanguageCase> &cases);

} // namespace tovra::test
