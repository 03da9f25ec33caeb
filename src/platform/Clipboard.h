#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The desktop's clipboard, one kind of content at a time. Each set answers whether the clipboard is
// ours afterwards: only then has the copy reached the other programs.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Each puts one kind of content on the clipboard (never the primary selection).
    virtual bool setText(const QString& text) = 0;
    virtual bool setPng(const QByteArray& png) = 0; // image/png bytes alone, no text target
};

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
