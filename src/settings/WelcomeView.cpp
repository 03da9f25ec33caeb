#include "settings/WelcomeView.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/Palette.h"
#include "look/Symbols.h"
#include "ribbon/PlainControls.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

const QString WelcomeView::tagline = QStringLiteral("The time elsewhere, tucked into your notch.");
const QString WelcomeView::footnote = QStringLiteral(
    "Right-click the notch for Places & appearance. Tavimore opens when you log in; you can switch that off there.");

const QList<WelcomeView::Step>& WelcomeView::steps()
{
    static const QList<Step> steps{
        {QStringLiteral("cursorarrow.motionlines"), QStringLiteral("Rest your pointer on the notch"),
            QStringLiteral("Two of your places appear either side of the camera. Move away and they fold back.")},
        {QStringLiteral("rectangle.grid.1x2"), QStringLiteral("Click it, or press Ctrl+Alt+T"),
            QStringLiteral("Every place as a 24-hour strip, lined up on the same moment, with the fairest hour for a "
                           "meeting outlined.")},
        {QStringLiteral("envelope"), QStringLiteral("Propose a time"),
            QStringLiteral("Click an hour, nudge it five minutes at a time, or type \u201c7:30am NY tue\u201d. Then "
                           "copy it for an email.")},
    };
    return steps;
}

namespace {

constexpr int padding = 32;
constexpr int tile = 30;
constexpr int tileGap = 14;
constexpr int innerWidth = int(WelcomeView::width) - 2 * padding;
constexpr int stepTextWidth = innerWidth - tile - tileGap;

const Palette& paletteOf(const QWidget* widget)
{
    return Palette::of(colourScheme(widget));
}

// A label of plain text in one of the card's two colours, which follow the scheme as it changes.
class CardLabel final : public QLabel {
public:
    // wrapWidth: a text that wraps at this width, taking every line it needs; 0 for one line.
    CardLabel(const QString& text, const QFont& font, bool secondary, int wrapWidth = 0)
        : QLabel(text)
        , m_secondary(secondary)
    {
        setTextFormat(Qt::PlainText);
        setFont(font);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (wrapWidth > 0) {
            // Layouts guess a wrapping label's height; the card's width is fixed, so it is known exactly.
            setWordWrap(true);
            setFixedWidth(wrapWidth);
            setFixedHeight(heightForWidth(wrapWidth));
        }
        recolour();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange && !m_recolouring)
            recolour();
        QLabel::changeEvent(event);
    }

private:
    void recolour()
    {
        const Palette& colours = paletteOf(this);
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
        const Palette& colours = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRect(QRectF(rect()), 8), colours.chip);
        Symbols::paint(painter, m_symbol, QRectF(rect()), 17, colours.fair);
    }

private:
    QString m_symbol;
};

QWidget* stepRow(const WelcomeView::Step& step)
{
    auto* row = new QWidget;
    auto* across = new QHBoxLayout(row);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(tileGap);
    across->addWidget(new SymbolTile(step.symbol), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new CardLabel(step.title, hanken(16, QFont::DemiBold), false));
    texts->addWidget(new CardLabel(step.text, hanken(14), true, stepTextWidth));
    across->addLayout(texts, 1);
    return row;
}

} // namespace

// The two buttons at the trailing edge: labels on their own shapes, nothing else.
class WelcomeView::Buttons final : public PlainControls {
public:
    Buttons(std::function<void(bool)> onDone)
    {
        const QFont font = hanken(14, QFont::DemiBold);
        const QFontMetricsF metrics(font);
        const QSizeF choose(metrics.horizontalAdvance(chooseLabel()) + 32, metrics.height() + 16);
        const QSizeF gotIt(metrics.horizontalAdvance(gotItLabel()) + 40, metrics.height() + 16);
        const qreal width = innerWidth;
        const qreal height = std::max(choose.height(), gotIt.height());
        m_gotIt = QRectF(QPointF(width - gotIt.width(), (height - gotIt.height()) / 2), gotIt);
        m_choose = QRectF(QPointF(m_gotIt.left() - 12 - choose.width(), (height - choose.height()) / 2), choose);
        setFixedSize(int(std::ceil(width)), int(std::ceil(height)));
        setControls({
            {QStringLiteral("choose"), continuousRect(m_choose, 10), {}, [onDone] { onDone(true); }},
            {QStringLiteral("gotIt"), continuousRect(m_gotIt, 10), {}, [onDone] { onDone(false); }},
        });
    }

    static QString chooseLabel() { return QStringLiteral("Choose my places"); }
    static QString gotItLabel() { return QStringLiteral("Got it"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Palette& colours = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(hanken(14, QFont::DemiBold));

        const QPainterPath chooseShape = continuousRect(m_choose, 10);
        painter.fillPath(chooseShape, colours.chip);
        // The border lies inside the shape, as every chip's does.
        painter.strokePath(continuousRect(m_choose.adjusted(0.5, 0.5, -0.5, -0.5), 9.5), QPen(colours.chipBorder, 1));
        painter.setPen(colours.text);
        painter.drawText(m_choose, Qt::AlignCenter, chooseLabel());

        painter.fillPath(continuousRect(m_gotIt, 10), colours.button);
        painter.setPen(Qt::white);
        painter.drawText(m_gotIt, Qt::AlignCenter, gotItLabel());
    }

private:
    QRectF m_choose;
    QRectF m_gotIt;
};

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
    stack->addWidget(new CardLabel(footnote, hanken(13), true, innerWidth));
    m_buttons = new Buttons([this](bool places) {
        if (m_onDone)
            m_onDone(places);
    });
    stack->addWidget(m_buttons);
    setContent(content);
    // Return is the card's default action, wherever focus is inside it.
    setFocusPolicy(Qt::StrongFocus);
}

QPoint WelcomeView::choosePlacesCentre() const
{
    return m_buttons->mapTo(this, m_buttons->centre(QStringLiteral("choose")));
}

QPoint WelcomeView::gotItCentre() const
{
    return m_buttons->mapTo(this, m_buttons->centre(QStringLiteral("gotIt")));
}

void WelcomeView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (m_onDone)
            m_onDone(false);
        return;
    }
    PanelChrome::keyPressEvent(event);
}
