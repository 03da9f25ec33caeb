#pragma once

#include "platform/Clipboard.h"

// The clipboard of the running Qt application.
class QtClipboard final : public Clipboard {
public:
    bool setText(const QString& text) override;
    bool setPng(const QByteArray& png) override;
};
