#pragma once

#include "widgets/controls/tap_area.h"

#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVariantAnimation;

namespace tovra {
class TapArea;
}

namespace tovra::community {

class CmCreatePostBloc;

/// A 45 x 45 tap target around a 24-high icon, tinted when a colour is given.
class CmToolbarOption final : public TapArea
{
public:
    CmToolbarOption(const QString &icon, std::function<void()> onTap, QWidget *parent = nullptr);

    void setTint(std::optional<QColor> tint);
    [[nodiscard]] const std::optional<QColor> &tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer m_svg;
    std::optional<QColor> m_tint;
};

/// The editor's bottom bar: the attachment items or, in text mode, the style items, over the
/// area of further attachments. A phone shows that area in the keyboard's place; the desktop
/// has no on-screen keyboard, so the first item opens it.
class CmCreatePostToolbar final : public QWidget
{
public:
    CmCreatePostToolbar(CmCreatePostBloc &bloc, QWidget *parent = nullptr);
    ~CmCreatePostToolbar() override;

    /// The keyboard's height changed: the area grows at once and shrinks after 250 ms.
    void setKeyboardHeight(double height);
    [[nodiscard]] int subToolbarHeight() const { return m_keptHeight; }
    /// The item of `key` ("0" … "10") in the row shown now; null when not shown.
    [[nodiscard]] CmToolbarOption *option(const QString &key) const;
    /// A sub-toolbar button by its label; null when not shown.
    [[nodiscard]] TapArea *subButton(const QString &label) const;
    static constexpr int kSubToolbarHeight = 156;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildRow();
    void refreshTints();
    void rebuildSubToolbar();
    void showSubToolbar(int height);
    [[nodiscard]] bool isActive(const QString &attribution) const;

    CmCreatePostBloc &m_bloc;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    QWidget *m_area = nullptr;
    QWidget *m_subToolbar = nullptr;
    QVariantAnimation *m_grow = nullptr;
    QList<QPair<QString, CmToolbarOption *>> m_options;
    QList<QPair<QString, TapArea *>> m_subButtons;
    bool m_rowTextEditing = false;
    bool m_rowBuilt = false;
    bool m_subWithAma = false;
    int m_keptHeight = 0;
    double m_pendingKeyboard = 0;
    QTimer *m_shrink = nullptr;
    int m_composerListener = 0;
    int m_documentListener = 0;
};

} // namespace tovra::community
