#pragma once

#include <QByteArray>
#include <QString>

// The desktop's clipboard, one kind of content at a time. Each set answers whether the clipboard is
// ours afterwards: only then has the copy reached the other programs.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Each puts one kind of content on the clipboard (never the primary selection).
    virtual bool setText(const QString& text) = 0;
    virtual bool setPng(const QByteArray& png) = 0; // image/png bytes alone, no text target
};
