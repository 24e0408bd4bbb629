#pragma once

#include <QString>

#include <functional>

namespace tovra {

/// One entry of an action sheet; its action runs 200 ms after the sheet has closed.
struct AlerActionSheetAction
{
    std::function<void()> action;
    QString title;
    bool isDefaultAction = false;     // the label is emphasised
    bool isDestructiveAction = false; // the label is in the error colour
};

} // namespace tovra
