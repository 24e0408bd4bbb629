/*
 * A sheet whose choice travels back through the navigation service's pop, not through a signal.
 */
#pragma once

#include "features/account/data/document_type.h"

#include <QWidget>

class QPushButton;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The card-kind chooser sheet; closes with the tapped kind 50 ms after the tap.
class ChooseTypeNation final : public QWidget
{
    Q_OBJECT

public:
    ChooseTypeNation(account::DocumentType selected, NavigationServiceType *navigation,
                     QWidget *parent = nullptr);

    [[nodiscard]] account::DocumentType selected() const { return m_selected; }
    [[nodiscard]] QPushButton *row(account::DocumentType kind) const;

private:
    void select(account::DocumentType kind);
    void render();

    account::DocumentType m_selected;
    // Not owned; when null, a tap still marks the row but closes nothing.
    NavigationServiceType *m_navigation;
    // Child buttons, in the order in which the constructor adds the kinds.
    QList<QPushButton *> m_rows;
    // Set by the first accepted tap and not cleared again.
    bool m_closing = false;
};

} // namespace tovra::ekyc
