#pragma once

#include "platform/Clipboard.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Keeps what was set; refuses every set while refusing is on.
class FakeClipboard final : public Clipboard {
public:
    bool setText(const QString& text) override;
    bool setPng(const QByteArray& png) override;

    bool refusing = false;
    std::optional<QString> text; // the last text set, cleared by a picture
    std::optional<QByteArray> png; // the last picture set, cleared by a text
    int sets = 0; // every attempt, refused ones included
};
