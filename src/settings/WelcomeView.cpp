/*
 * Lays out a card of fixed width with a heading, a row for each step, a footnote and two buttons,
 * all built once in the constructor. Each way out goes through finish(), which hands the callback
 * true for choosing places and false for "Got it" or a plain Return. Labels and symbol tiles look
 * up their colours again when the palette changes or they repaint, so a new scheme needs no
 * rebuilding. Wrapped texts get their height from their font, which is why the fonts are
 * registered before any label is made.
 */
#include "settings/WelcomeView.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/Palette.h"
#include "look/Symbols.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

const QString WelcomeView::tagline = QStringLiteral("The time elsewhere, tucked into your notch.");
const QString WelcomeView::footnote = QStringLiteral(
    "Right-click the notch for Places & appearance. Tavimore opens when you log in; you can switch that off there.");

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The list order is the order of the rows on the card.
const QList<WelcomeView::Step>& WelcomeView::steps()
{
    static const QList<Step> steps{
        {QStringLiteral("cursorarrow.motionlines"), QStringLiteral("Rest your pointer on the notch"),
            QStringLiteral("Two of your places appear either side of the camera. Move away and they fold back.")},
        {QStringLiteral("rectangle.grid.1x2"), QStringLiteral("Click it, or press Super+Alt+T"),
            QStringLiteral("Every place as a 24-hour strip, lined up on the same moment, with the fairest hour for a "
                           "meeting outlined.")},
        {QStringLiteral("envelope"), QStringLiteral("Propose a time"),
            QStringLiteral("Click an hour, nudge it five minutes at a time, or type \u201c7:30am NY tue\u201d. Then "
                           "copy it for an email.")},
    };
    return steps;
}

namespace {

// The wrapped labels are fixed to widths derived from these, so the layouts must use the same
// numbers. The text of a step gets innerWidth less 30 for the tile and 14 for the gap, 44 in all.
constexpr int padding = 32;
constexpr int tile = 30;
constexpr int tileGap = 14;
constexpr int innerWidth = int(WelcomeView::width) - 2 * padding;
constexpr int stepTextWidth = innerWidth - tile - tileGap;

// A label of plain text in one of the card's two colours, which follow the scheme as it changes.
class CardLabel final : public QLabel {
public:
    // wrapWidth: a text that wraps at this width, taking every line it needs; 0 for one line.
    CardLabel(const QString& text, const QFont& font, bool secondary, int wrapWidth = 0)
        : QLabel(text)
        , m_secondary(secondary)
    {
        // Without this QLabel guesses the format and could take a text for markup.
        setTextFormat(Qt::PlainText);
        setFont(font);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (wrapWidth > 0) {
            // Layouts guess a wrapping label's height; the card's width is fixed, so it is known exactly.
            setWordWrap(true);
            setFixedWidth(wrapWidth);
            // Measured with the font and wrapping set above, so those must come first. The height
            // is not worked out again, which suits a text that is given once.
            setFixedHeight(heightForWidth(wrapWidth));
        }
        recolour();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // setPalette() in recolour() sends this same event back to the label; the flag stops that
        // from recolouring without end. The base class gets the event either way.
        if (event->type() == QEvent::PaletteChange && !m_recolouring)
            recolour();
        QLabel::changeEvent(event);
    }

private:
    void recolour()
    {
        const Palette& colours = paletteOf(this);
        // Starts from the label's present palette and replaces only WindowText, the role QLabel
        // draws its text with.
        QPalette qt = palette();
        qt.setColor(QPalette::WindowText, m_secondary ? colours.mist : colours.text);
        m_recolouring = true;
        setPalette(qt);
        m_recolouring = false;
    }

    bool m_secondary;
    bool m_recolouring = false;
};

// The step's symbol on its chip.
class SymbolTile final : public QWidget {
public:
    explicit SymbolTile(QString symbol)
        : m_symbol(std::move(symbol))
    {
        setFixedSize(tile, tile);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Looked up on each paint. QWidget repaints itself on a palette change, so the tile needs
        // no handler like the one in CardLabel.
        const Palette& colours = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRect(QRectF(rect()), 8), colours.chip);
        Symbols::paint(painter, m_symbol, QRectF(rect()), 17, colours.fair);
    }

private:
    QString m_symbol;
};

// The row has no parent when it is returned; it belongs to the caller until a layout takes it in.
QWidget* stepRow(const WelcomeView::Step& step)
{
    auto* row = new QWidget;
    auto* across = new QHBoxLayout(row);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(tileGap);
    // Top alignment keeps the symbol beside the title when the text below wraps to several lines.
    across->addWidget(new SymbolTile(step.symbol), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new CardLabel(step.title, hanken(16, QFont::DemiBold), false));
    texts->addWidget(new CardLabel(step.text, hanken(14), true, stepTextWidth));
    across->addLayout(texts, 1);
    return row;
}

// The two ways on, drawn like every other button of the settings.
PlainButton::Face wayOnFace(const QString& text, Ink colour, Ink fill, Ink border, qreal sides)
{
    PlainButton::Face face;
    face.text = text;
    face.font = hanken(14, QFont::DemiBold);
    // The inks arrive by value and are moved into the face, which spares a second copy.
    face.colour = std::move(colour);
    face.fill = std::move(fill);
    face.border = std::move(border);
    face.radius = 10;
    // Only the sides differ between the buttons, 16 and 20. With the same font and 8 above and
    // below, their heights match.
    face.padding = QMarginsF(sides, 8, sides, 8);
    return face;
}

} // namespace

WelcomeView::WelcomeView(Store&, NotchUI&, std::function<void(bool)> onDone, QWidget* parent)
    : PanelChrome(false, parent)
    , m_onDone(std::move(onDone))
{
    registerHankenFonts();
    auto* content = new QWidget;
    content->setFixedWidth(int(width));
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(22);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(new CardLabel(QStringLiteral("Tavimore"), hanken(30, QFont::DemiBold), false));
    heading->addWidget(new CardLabel(tagline, hanken(16), true));
    stack->addLayout(heading);
    for (const Step& step : steps())
        stack->addWidget(stepRow(step));
    // Wraps at the full inner width, as no tile stands beside it.
    stack->addWidget(new CardLabel(footnote, hanken(13), true, innerWidth));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Takes the spare width and so pushes both buttons to the right.
    buttons->addStretch(1);
    m_choose = new PlainButton(wayOnFace(QStringLiteral("Choose my places"), ink(&Palette::text), ink(&Palette::chip),
                                   ink(&Palette::chipBorder), 16),
        content);
    m_choose->setObjectName(QStringLiteral("choose"));
    m_gotIt = new PlainButton(
        wayOnFace(QStringLiteral("Got it"), fixedInk(Qt::white), ink(&Palette::button), {}, 20), content);
    m_gotIt->setObjectName(QStringLiteral("gotIt"));
    connect(m_choose, &PlainButton::clicked, this, [this] { finish(true); });
    connect(m_gotIt, &PlainButton::clicked, this, [this] { finish(false); });
    buttons->addWidget(m_choose);
    buttons->addWidget(m_gotIt);
    stack->addLayout(buttons);
    setContent(content);
    // Return is the card's default action, wherever focus is inside it.
    setFocusPolicy(Qt::StrongFocus);
}

// Gives the point in the card's own coordinates, which mean something only once the layout has
// placed the button. mapTo() needs the card to be an ancestor of the button. QRect::center()
// rounds down: a button 100 wide gives x = 49 before mapping.
QPoint WelcomeView::choosePlacesCentre() const
{
    return m_choose->mapTo(this, m_choose->rect().center());
}

QPoint WelcomeView::gotItCentre() const
{
    return m_gotIt->mapTo(this, m_gotIt->rect().center());
}

// An empty callback is skipped, since calling one would throw. The card does not hide itself; that
// is left to the callback.
void WelcomeView::finish(bool choosePlaces)
{
    if (m_onDone)
        m_onDone(choosePlaces);
}

void WelcomeView::keyPressEvent(QKeyEvent* event)
{
    // A Return that the focused child ignores travels up to the card and lands here. With a
    // modifier held it is left to PanelChrome, like other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Accepted before the callback runs, and only the return follows it, so neither the event
        // nor the card is touched afterwards.
        event->accept();
        finish(false);
        return;
    }
    PanelChrome::keyPressEvent(event);
}
