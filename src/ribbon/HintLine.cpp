/*
 * Turns the state of the store and of NotchUI into a row of drawn pieces with matching clickable
 * shapes, then paints that row. A change signal leads to refresh, which calls build; build lists
 * items that know their size and how to draw themselves, and placing them in a row fills the
 * pieces and the controls. The paint event reads only the finished layout, so a change shows once
 * refresh has run. While the line is hidden after a first showing, a change that keeps its shape
 * just marks the layout stale, and the next show event rebuilds it.
 */
#include "ribbon/HintLine.h"

#include "look/Hanken.h"
#include "look/Metrics.h"
#include "look/NotchUI.h"
#include "look/Symbols.h"
#include "model/Store.h"
#include "places/SnapshotMode.h"

#include <QEvent>
#include <QPainter>
#include <limits>

namespace {

struct Fonts {
    QFont line = hanken(12);
    QFont pill = hanken(12, QFont::DemiBold);
};

// Made on the first call and then shared: a QFont needs the application object, which may not
// exist yet when statics at file level are set up.
const Fonts& fonts()
{
    static const Fonts all;
    return all;
}

constexpr qreal padTop = 12, padBottom = 14, spacing = 10, lineSize = 12;

using Pieces = QList<Scene::Piece>;
using Controls = QList<PlainControls::Control>;

// The item is measured now but drawn later, when its place in the row is known, so the list behind
// pieces must outlive it. A shrinking text may get less than its natural width and is then cut to
// fit; the extra 0.01 keeps a rounding error from cutting text that fits exactly.
Scene::Item text(Pieces& pieces, const QString& text, const QColor& colour, Scene::Item::Kind kind = Scene::Item::fixed)
{
    const QFont& font = fonts().line;
    return {QSizeF(Scene::textWidth(text, font), Scene::lineHeight(font)),
        [&pieces, text, colour](const QRectF& at) {
            const QFont& lineFont = fonts().line;
            pieces.append(
                Scene::textAt(Scene::elided(text, lineFont, at.width() + 0.01), lineFont, colour, at.topLeft()));
        },
        kind};
}

Scene::Item symbol(Pieces& pieces, const QString& name, const QColor& colour, const QString& control = {})
{
    return {Symbols::size(name, lineSize), [&pieces, name, colour, control](const QRectF& at) {
                pieces.append(Scene::Symbol{name, at, lineSize, colour, QFont::Normal, control});
            }};
}

// A label 50 wide gives a pill 70 wide, with 10 on each side. All but the two lists is captured by
// copy, since names and actions are often temporaries, gone by the time the item is placed.
Scene::Item pill(Pieces& pieces, Controls& controls, const QString& name, const QString& label, bool strong,
    const QString& tooltip, const std::function<void()>& action, const Palette& palette)
{
    const QFont& font = fonts().pill;
    const QSizeF size(10 + Scene::textWidth(label, font) + 10, 4 + Scene::lineHeight(font) + 4);
    return {size, [=, &pieces, &controls](const QRectF& at) {
                if (strong)
                    pieces.append(Scene::Shape{at, {}, true, palette.button, {}, 0, name});
                else
                    pieces.append(Scene::Shape{at, {}, true, palette.chip, palette.chipBorder, 1, name});
                Scene::Text text = Scene::textCentred(label, fonts().pill, strong ? Qt::white : palette.text, at);
                // The label carries the same control name as the capsule, so the pressed look
                // takes in both.
                text.control = name;
                pieces.append(text);
                QPainterPath shape;
                shape.addRoundedRect(at, at.height() / 2, at.height() / 2);
                controls.append({name, shape, tooltip, action});
            }};
}

} // namespace

HintLine::HintLine(Store& store, NotchUI& ui, bool solid, QWidget* parent)
    : PlainControls(parent)
    , m_store(store)
    , m_ui(ui)
    , m_solid(solid)
{
    connect(&m_store, &Store::changed, this, [this] {
        // Nothing here shows the hovered column.
        if (!m_store.announcingHoverOnly())
            changed();
    });
    connect(&m_ui, &NotchUI::updateReadyChanged, this, &HintLine::changed);
    refresh();
}

// Until the first showing, m_shownOnce is false and a change is laid out at once, which gives the
// panel a true size to measure.
void HintLine::changed()
{
    // The closed panel sees the clock's every tick; nobody looks at it then.
    if (m_shownOnce && !isVisible() && shape(m_store, m_ui, m_solid) == m_layout.shape) {
        m_stale = true;
        return;
    }
    refresh();
}

// Has to pick the item and the pill by the same calls as build, for changed compares this result
// with the shape build stored. If the two drifted apart, a hidden line would rebuild at each tick
// or keep an outdated size.
HintLine::Shape HintLine::shape(Store& store, NotchUI& ui, bool solid)
{
    const bool snapshot = snapshotMode();
    return {RibbonTexts::hintItem(store.flash().has_value(), store.away(), solid, snapshot),
        RibbonTexts::updatePill(ui.updateReady(), solid, snapshot).has_value()};
}

// The items hold references into the local layout, so they must be placed before it is returned.
// The click actions live on in the controls; they capture just the store and ui pointers and plain
// values, and so need both objects to outlive the line.
HintLine::Layout HintLine::build(Store& store, NotchUI& ui, const Palette& palette, bool solid)
{
    using RibbonTexts::HintItem;
    Layout layout;
    Pieces& pieces = layout.pieces;
    Controls& controls = layout.controls;
    Store* s = &store;
    NotchUI* u = &ui;
    const bool snapshot = snapshotMode();

    QList<Scene::Item> items;
    layout.item = RibbonTexts::hintItem(store.flash().has_value(), store.away(), solid, snapshot);
    switch (layout.item) {
    case HintItem::flash:
        items.append(text(pieces, *store.flash(), palette.fair, Scene::Item::shrinks));
        break;
    case HintItem::travel: {
        const RibbonTexts::TravelBanner banner = RibbonTexts::travelBanner(
            store.travelUndecided(), store.planningHere(), store.hereName(), store.homeName(), palette);
        items.append(symbol(pieces, QStringLiteral("airplane"), palette.fair));
        items.append(text(pieces, banner.text, banner.textColour, Scene::Item::shrinks));
        for (const RibbonTexts::TravelPill& p : banner.pills) {
            const bool here = p.here;
            items.append(pill(
                pieces, controls, here ? QStringLiteral("travel:here") : QStringLiteral("travel:home"), p.text,
                p.strong, {}, [s, here] { s->planFromHere(here); }, palette));
        }
        break;
    }
    case HintItem::hints:
        items.append(text(pieces, RibbonTexts::hints(), palette.mist, Scene::Item::shrinks));
        break;
    }
    // An empty item that takes up the spare width, pushing what follows to the right edge.
    items.append({QSizeF(0, 0), {}, Scene::Item::flexible});
    const auto update = RibbonTexts::updatePill(ui.updateReady(), solid, snapshot);
    layout.shape = {layout.item, update.has_value()};
    if (update) {
        items.append(pill(
            pieces, controls, QStringLiteral("update"), update->text, true, update->tooltip, [u] { u->onUpdates(); },
            palette));
    }

    // The settings button: symbol and label, the whole rectangle of the two clickable.
    const QString label = RibbonTexts::settingsLabel();
    const QSizeF gear = Symbols::size(QStringLiteral("gearshape"), lineSize);
    const qreal labelWidth = Scene::textWidth(label, fonts().line);
    const QSizeF settings(gear.width() + 6 + labelWidth, std::max(gear.height(), Scene::lineHeight(fonts().line)));
    items.append(
        {settings, [&pieces, &controls, u, palette, gear, label, labelWidth](const QRectF& at) {
             const QString control = QStringLiteral("settings");
             pieces.append(Scene::Symbol{QStringLiteral("gearshape"),
                 QRectF(at.left(), at.center().y() - gear.height() / 2, gear.width(), gear.height()), lineSize,
                 palette.mist, QFont::Normal, control});
             Scene::Text text = Scene::textCentred(label, fonts().line, palette.mist,
                 QRectF(at.left() + gear.width() + 6, at.top(), labelWidth, at.height()));
             text.control = control;
             pieces.append(text);
             QPainterPath shape;
             shape.addRect(at);
             controls.append({control, shape, RibbonTexts::settingsTooltip(), [u] { u->setSettingsShown(true); }});
         }});

    // The tallest item sets the height: with one of 24, the line is 12 + 24 + 14 = 50 high.
    const qreal height = Scene::itemsHeight(items);
    layout.size = QSizeF(Metrics::panelWidth, padTop + height + padBottom);
    // The items' functions run here, so pieces and controls stay empty until this call.
    Scene::hstack(items, QPointF(Metrics::pad, padTop), Metrics::panelWidth - 2 * Metrics::pad, spacing);
    return layout;
}

void HintLine::refresh()
{
    m_stale = false;
    m_layout = build(m_store, m_ui, Palette::of(colourScheme(this)), m_solid);
    setControls(m_layout.controls);
    const QSize size(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
    // A fixed size is an equal minimum and maximum, so both are compared; an unchanged size then
    // causes no new layout of the parent.
    if (size != minimumSize() || size != maximumSize())
        setFixedSize(size);
    update();
}

QSize HintLine::sizeHint() const
{
    return QSize(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
}

void HintLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Scene::paint(painter, m_layout.pieces, pressed());
}

// Rebuilds a layout that waited while the line was hidden, before the line is painted again.
void HintLine::showEvent(QShowEvent* event)
{
    PlainControls::showEvent(event);
    m_shownOnce = true;
    if (m_stale)
        refresh();
}

// The colours are stored in the pieces, so a new palette needs a new layout, not just a repaint.
void HintLine::changeEvent(QEvent* event)
{
    PlainControls::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}
